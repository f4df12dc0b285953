// The icon table against Font Awesome 4.7 as installed: the style sheet's code points and the font's glyphs.
#include "preview/IconTable.h"
#include "platform/File.h"
#include "platform/Unicode.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace {

const char16_t kStyleSheet[] = u"/usr/share/fonts-font-awesome/css/font-awesome.css";
const char kFont[] = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";

// ".fa-a:before, .fa-b:before { content: "\f00d"; }" gives a and b the code point F00D.
std::map<std::string, unsigned> StyleSheetCodePoints()
{
    std::string css;
    // If nothing is read, the map stays empty and the size check in the test reports it.
    ReadWholeFile(kStyleSheet, css);
    std::map<std::string, unsigned> codePoints;
    // Group 1 is the whole run of selectors before the brace and group 2 the hexadecimal digits;
    // the second expression then splits the run into names.
    const std::regex rule(R"re(((?:\.fa-[a-z0-9-]+:before,?\s*)+)\{\s*content:\s*"\\([0-9a-f]+)";)re");
    const std::regex selector(R"(\.fa-([a-z0-9-]+):before)");
    for (std::sregex_iterator r(css.begin(), css.end(), rule), end; r != end; ++r) {
        // Base 16 turns "f00d" into 0xF00D, which is 61453.
        const unsigned codePoint = std::stoul((*r)[2].str(), nullptr, 16);
        // Kept in a named string because the inner iterator points into it; a temporary would be
        // gone before the loop ran.
        const std::string selectors = (*r)[1].str();
        for (std::sregex_iterator s(selectors.begin(), selectors.end(), selector); s != end; ++s)
            codePoints[(*s)[1].str()] = codePoint;
    }
    return codePoints;
}

} // namespace

TEST(IconTableFont, CodePointsAreTheStyleSheetsExceptGenderless)
{
    const std::map<std::string, unsigned> css = StyleSheetCodePoints();
    // Stops here when the style sheet is absent, instead of failing on the first icon looked up.
    ASSERT_GT(css.size(), 700u) << "style sheet not read: " << Utf16ToUtf8(kStyleSheet);
    for (int row = 0; row < GetIconCount(); ++row) {
        const std::string name = Utf16ToUtf8(GetIconName(row));
        const unsigned glyph = GetGlyphByIndex(row)[0];
        if (name == "genderless") {
            // The table gives this name the glyph it also gives circle-thin, so the value is
            // checked here and not against the style sheet.
            EXPECT_EQ(glyph, 0xF1DBu);
            continue;
        }
        const auto found = css.find(name);
        ASSERT_NE(found, css.end()) << name << " is not an icon of the style sheet";
        EXPECT_EQ(glyph, found->second) << name;
    }
}

TEST(IconTableFont, EveryCodePointHasAGlyphInTheFont)
{
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, kFont, 0, &face), 0) << kFont;
    // FreeType answers glyph index 0 for a character the font lacks.
    for (int row = 0; row < GetIconCount(); ++row)
        EXPECT_NE(FT_Get_Char_Index(face, GetGlyphByIndex(row)[0]), 0u) << Utf16ToUtf8(GetIconName(row));
    // The face goes before the library that owns it, since closing the library would destroy the
    // face as well.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
