// The fonts the preview asks for, read back from a metafile of the drawing, and the icon font itself.
#include "PreviewKit.h"

#include <vector>

using namespace preview_test;

namespace {

// Font descriptions in the order the drawing created them.
std::vector<LOGFONTW> RecordedFonts(CCorvaneExtension& object)
{
    HDC metafile = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    const RECT rect { 0, 0, 200, 120 };
    object.Draw(metafile, &rect);
    HENHMETAFILE recording = CloseEnhMetaFile(metafile);
    std::vector<LOGFONTW> fonts;
    EnumEnhMetaFile(
        nullptr, recording,
        [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
            if (record->iType == EMR_EXTCREATEFONTINDIRECTW) {
                const auto* font = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
                reinterpret_cast<std::vector<LOGFONTW>*>(data)->push_back(font->elfw.elfLogFont);
            }
            return 1;
        },
        &fonts, nullptr);
    DeleteEnhMetaFile(recording);
    return fonts;
}

::testing::AssertionResult SameFont(const LOGFONTW& actual, const LOGFONTW& expected)
{
    std::string wrong;
#define FIELD(name) \
    if (actual.name != expected.name) \
        wrong += " " #name " " + std::to_string(actual.name) + " instead of " + std::to_string(expected.name);
    FIELD(lfHeight)
    FIELD(lfWidth)
    FIELD(lfEscapement)
    FIELD(lfOrientation)
    FIELD(lfWeight)
    FIELD(lfItalic)
    FIELD(lfUnderline)
    FIELD(lfStrikeOut)
    FIELD(lfCharSet)
    FIELD(lfOutPrecision)
    FIELD(lfClipPrecision)
    FIELD(lfQuality)
    FIELD(lfPitchAndFamily)
#undef FIELD
    if (std::wstring(actual.lfFaceName) != expected.lfFaceName)
        wrong += " lfFaceName differs";
    if (wrong.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong;
}

struct FontCase {
    const char* name;
    const char16_t* family;
    int size;
    int style;
    const wchar_t* face;
    LONG height;
    LONG weight;
    BYTE italic;
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }

class PreviewFonts : public ::testing::TestWithParam<FontCase> { };

// The metafile's context has 96 pixels per inch: 10 points are 13.33 pixels, 11 points 14.67.
TEST_P(PreviewFonts, AreTheUserInterfaceFontWithTheMenusFaceAndTheIconFontAtTheSameHeight)
{
    const FontCase& c = GetParam();
    CCorvaneExtension object;
    object.m_strFontFamily = c.family;
    object.m_nFontSize = c.size;
    object.m_nFontStyle = c.style;
    const std::vector<LOGFONTW> fonts = RecordedFonts(object);
    ASSERT_EQ(fonts.size(), 2u);

    LOGFONTW text = ExpectedTextFont(c.weight, c.italic);
    wcscpy(text.lfFaceName, c.face);
    text.lfHeight = c.height;
    EXPECT_TRUE(SameFont(fonts[0], text));
    LOGFONTW icon = ExpectedIconFont();
    icon.lfHeight = c.height;
    EXPECT_TRUE(SameFont(fonts[1], icon));
}

INSTANTIATE_TEST_SUITE_P(Preview, PreviewFonts,
    ::testing::Values(FontCase { "Normal", u"Arial", 10, 0, L"Arial", -13, 400, 0 },
        FontCase { "Italic", u"Arial", 10, 1, L"Arial", -13, 400, 1 },
        FontCase { "Bold", u"Arial", 10, 2, L"Arial", -13, 700, 0 },
        FontCase { "BoldItalic", u"Arial", 10, 3, L"Arial", -13, 700, 1 },
        FontCase { "RoundedNotCut", u"Verdana", 11, 0, L"Verdana", -15, 400, 0 },
        // The face name field holds 31 characters: a longer family keeps its first 31.
        FontCase { "LongFamilyName", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmn", 10, 0,
            L"ABCDEFGHIJKLMNOPQRSTUVWXYZ abcd", -13, 400, 0 },
        // ... and one fewer when the 31st is the first half of a surrogate pair.
        FontCase { "LongFamilyNameEndingInAPair", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ abc\U0001F332 tree", 10, 0,
            L"ABCDEFGHIJKLMNOPQRSTUVWXYZ abc", -13, 400, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

// The icon font must be the module's own copy, which its first drawing loads, not a stand-in: a stand-in
// has no glyphs at these code points and the pictures would match in blanks.
TEST(PreviewIconFont, IsTheModulesOwnAndDrawsTheOpenedIconInTheIconColour)
{
    CCorvaneExtension object;
    UseTestColors(object);
    CCanvas canvas(120, 60);
    DrawOn(canvas, object, RECT { 0, 0, 120, 60 });
    {
        CCanvas probe(1, 1);
        SelectedFont icon(probe.Dc(), ExpectedIconFont());
        EXPECT_EQ(icon.Face(), reinterpret_cast<const wchar_t*>(kIconFontFamily));
    }
    // The first top-level icon square: padding 10, side t, centred in the row of 24.
    const Metrics m = MeasureMetrics();
    int iconPixels = 0;
    for (int y = (24 - m.t) / 2; y < (24 - m.t) / 2 + m.t; ++y)
        for (int x = 10; x < 10 + m.t; ++x)
            iconPixels += canvas.Pixel(x, y) == kIcon;
    EXPECT_GT(iconPixels, m.s * m.s / 4);
}

} // namespace
