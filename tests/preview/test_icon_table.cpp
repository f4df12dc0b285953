/*
 * Checks the icon table through its lookups by name and by row, against literal values, so neither
 * the style sheet nor the font is needed. A name or row the table does not have must give empty
 * text, not a failure. The last test walks all rows once and checks their order, that names are
 * unique, and which code points are shared.
 */
#include "preview/IconTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

TEST(IconTable, LooksGlyphsUpByName)
{
    struct Case {
        const char16_t* name;
        const char16_t* glyph;
    };
    // The last four names must miss: the lookup heeds case, does not trim spaces, takes no "fa-"
    // prefix and finds nothing for an empty name.
    const Case cases[] = {
        { u"plus-circle", u"\uF055" },
        { u"minus-circle", u"\uF056" },
        { u"genderless", u"\uF1DB" },
        { u"circle-thin", u"\uF1DB" },
        { u"glass", u"\uF000" },
        { u"font-awesome", u"\uF2B4" },
        { u"500px", u"\uF26E" },
        { u"youtube-square", u"\uF166" },
        { u"Plus-Circle", u"" },
        { u"plus-circle ", u"" },
        { u"fa-plus-circle", u"" },
        { u"", u"" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetGlyphByName(c.name), c.glyph) << static_cast<int>(c.name[0]);
    // Stands outside the loop because the loop's failure message reads the first unit of the name.
    EXPECT_EQ(GetGlyphByName(nullptr), u"");
}

TEST(IconTable, LooksGlyphsUpByRow)
{
    // With 636 icons the valid rows are 0 to 635, so -1 and 636 below are the nearest rows
    // outside.
    EXPECT_EQ(GetIconCount(), 636);
    EXPECT_EQ(GetGlyphByIndex(0), u"\uF26E");
    EXPECT_EQ(GetGlyphByIndex(247), u"\uF2B4");
    EXPECT_EQ(GetGlyphByIndex(635), u"\uF166");
    EXPECT_EQ(GetGlyphByIndex(-1), u"");
    EXPECT_EQ(GetGlyphByIndex(636), u"");
    EXPECT_EQ(std::u16string(GetIconName(184)), u"edit");
    EXPECT_EQ(std::u16string(GetIconName(636)), u"");
}

// The lists show rows unsorted: byte order holds everywhere except inside seven fixed stretches.
TEST(IconTable, RowsKeepTheListOrder)
{
    // Each key is the first row of a stretch, and the value lists its names in row order. Adding
    // or removing an icon shifts the keys after it.
    const std::map<int, std::u16string> unsortedStretches = {
        { 150, u"comments comments-o commenting commenting-o" },
        { 184, u"edit edge" },
        { 245, u"fonticons forumbee font-awesome fort-awesome" },
        { 304, u"hourglass-o hourglass-start hourglass-half hourglass-end" },
        { 392, u"opera openid" },
        { 447, u"registered refresh" },
        { 481, u"sign-out sign-language" },
    };
    std::set<int> insideStretch;
    for (const auto& [first, names] : unsortedStretches) {
        std::u16string shown;
        int rows = 0;
        // The count also rises after the last name, so "edit edge" ends with rows at 2.
        for (size_t at = 0; at != std::u16string::npos; ++rows) {
            const size_t space = names.find(u' ', at);
            shown += (rows ? u" " : u"") + std::u16string(GetIconName(first + rows));
            at = space == std::u16string::npos ? space : space + 1;
        }
        EXPECT_EQ(shown, names);
        // The last row of a stretch is not exempt, as it must still sort before the row after it.
        // For "edit edge" at 184 only row 184 is entered.
        for (int r = first; r < first + rows - 1; ++r)
            insideStretch.insert(r);
    }
    std::set<std::u16string> names;
    std::map<char16_t, int> uses;
    for (int row = 0; row < GetIconCount(); ++row) {
        const std::u16string name = GetIconName(row);
        EXPECT_TRUE(names.insert(name).second) << row;
        const CString glyph = GetGlyphByIndex(row);
        // Ends the test on an empty glyph, because the lines below read its first unit.
        ASSERT_EQ(glyph.GetLength(), 1);
        EXPECT_GE(glyph[0], 0xF000);
        EXPECT_LE(glyph[0], 0xF2B4);
        ++uses[glyph[0]];
        if (row + 1 < GetIconCount() && !insideStretch.count(row)) {
            EXPECT_LT(name, std::u16string(GetIconName(row + 1))) << row;
        }
    }
    std::set<char16_t> shared;
    for (const auto& [codePoint, count] : uses) {
        if (count > 1)
            shared.insert(codePoint);
    }
    // An icon that reuses another's glyph has to be entered here; 0xF1DB, for one, serves
    // genderless and circle-thin.
    EXPECT_EQ(shared, (std::set<char16_t> { 0xF09A, 0xF156, 0xF1DB }));
}
