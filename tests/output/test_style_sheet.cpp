#include "extension/CorvaneExtension.h"
#include "output/StyleSheet.h"
#include "output/StyleValues.h"
#include "tests/output/ExpectedPageTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <vector>

using expected_text::StyleSheet;

namespace {

void SetExampleSettings(CCorvaneExtension& ext)
{
    ext.m_strFontFamily = u"Arial";
    ext.m_nFontSize = 10;
    ext.m_crText = 0x996633;
    ext.m_crTextHover = 0;
    ext.m_crBackground = 0xFFFFFF;
    ext.m_crIcon = ext.m_crLine = 0x996633;
    ext.m_nBorderWidth = 0;
    ext.m_nFontStyle = 0;
    ext.m_nOverflow = 3;
    ext.m_nPadding = 10;
    ext.m_nTextIndent = 5;
    ext.m_nLineHeight = 24;
    ext.m_nSublevelIndent = 10;
}

TEST(StyleSheet, ExampleSettingsGiveSeventySevenLines)
{
    CCorvaneExtension ext;
    SetExampleSettings(ext);
    const std::string css = Utf8(ext.GetCSS());
    EXPECT_EQ(css, StyleSheet());
    // The sheet's own text: 77 lines (no border line at width 0), each ended by CR LF, the last one too.
    size_t lines = 0;
    for (size_t at = css.find("\r\n"); at != std::string::npos; at = css.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 77u);
    EXPECT_EQ(static_cast<size_t>(std::count(css.begin(), css.end(), '\n')), lines);
    EXPECT_EQ(static_cast<size_t>(std::count(css.begin(), css.end(), '\r')), lines);
    EXPECT_TRUE(css.ends_with("\r\n"));
    EXPECT_TRUE(ext.GetBkColor().IsEmpty());
}

struct SettingCase {
    const char* name;
    void (*apply)(CCorvaneExtension&);
    std::map<int, std::optional<std::u16string>> changes;
};

TEST(StyleSheet, SettingsChangeTheirLines)
{
    const SettingCase cases[] = {
        { "no background", [](CCorvaneExtension& e) { e.m_crBackground = 0xFFFFFFFF; }, { { 3, std::nullopt } } },
        { "background", [](CCorvaneExtension& e) { e.m_crBackground = 0x00FF00; },
            { { 3, u"   background-color: #00FF00;" }, { 59, u"   background: #00FF00;" } } },
        { "border", [](CCorvaneExtension& e) { e.m_nBorderWidth = 2, e.m_crBorder = 0xD8E2E6; },
            { { 4, u"   border: 2px #E6E2D8 solid;" } } },
        { "negative border", [](CCorvaneExtension& e) { e.m_nBorderWidth = -1; }, {} },
        { "overflow hidden", [](CCorvaneExtension& e) { e.m_nOverflow = 1; }, { { 5, u"   overflow: hidden;" } } },
        { "overflow scroll", [](CCorvaneExtension& e) { e.m_nOverflow = 2; }, { { 5, u"   overflow: scroll;" } } },
        { "overflow 0", [](CCorvaneExtension& e) { e.m_nOverflow = 0; }, { { 5, std::nullopt } } },
        { "overflow 4", [](CCorvaneExtension& e) { e.m_nOverflow = 4; }, { { 5, std::nullopt } } },
        { "italic", [](CCorvaneExtension& e) { e.m_nFontStyle = 1; }, { { 15, u"   font-style: italic;" } } },
        { "bold", [](CCorvaneExtension& e) { e.m_nFontStyle = 2; }, { { 14, u"   font-weight: bold;" } } },
        { "bold italic", [](CCorvaneExtension& e) { e.m_nFontStyle = 3; },
            { { 14, u"   font-weight: bold;" }, { 15, u"   font-style: italic;" } } },
        { "style 4", [](CCorvaneExtension& e) { e.m_nFontStyle = 4; }, { { 14, u"   font-weight: bold;" } } },
        { "odd line height", [](CCorvaneExtension& e) { e.m_nLineHeight = 25; },
            { { 41, u"   line-height: 25px;" }, { 54, u"   top: 12px;" }, { 61, u"   top: 12px;" } } },
        { "negative line height", [](CCorvaneExtension& e) { e.m_nLineHeight = -3; },
            { { 41, u"   line-height: -3px;" }, { 54, u"   top: -1px;" }, { 61, u"   top: -1px;" } } },
        { "pixel values", [](CCorvaneExtension& e) { e.m_nSublevelIndent = -7, e.m_nPadding = 0, e.m_nTextIndent = 123; },
            { { 19, u"   margin-left: -7px;" }, { 24, u"   margin-left: -7px;" }, { 40, u"   padding: 0 0px;" },
                { 68, u"   margin-right: 123px;" } } },
        { "colours from their low bytes", [](CCorvaneExtension& e) {
              e.m_crText = 0xFF010203, e.m_crTextHover = 0x80ABCDEF, e.m_crIcon = 0x123456, e.m_crLine = 0x0000FF;
          },
            { { 35, u"   border-left: 1px #FF0000 solid;" }, { 42, u"   color: #030201;" },
                { 51, u"   border-top: 1px #FF0000 solid;" }, { 66, u"   color: #563412;" },
                { 73, u"   color: #030201;" }, { 77, u"   color: #EFCDAB;" } } },
        { "font size", [](CCorvaneExtension& e) { e.m_nFontSize = 7; }, { { 13, u"   font-size: 9.3px;" } } },
        { "font size 0", [](CCorvaneExtension& e) { e.m_nFontSize = 0; }, { { 13, u"   font-size: 8px;" } } },
        { "family list with quotes", [](CCorvaneExtension& e) { e.m_strFontFamily = u"Verdana, \"Trebuchet MS\", sans-serif"; },
            { { 12, u"   font-family: Verdana, \"Trebuchet MS\", sans-serif;" } } },
        { "family with apostrophes and letters beyond ASCII",
            [](CCorvaneExtension& e) { e.m_strFontFamily = u"'Segoe UI', \u00C6ther"; },
            { { 12, u"   font-family: 'Segoe UI', \u00C6ther;" } } },
        // A family from a project file cannot end its declaration, its rule or the style element.
        { "hostile family", [](CCorvaneExtension& e) { e.m_strFontFamily = u"Arial; color: red } body { x: y"; },
            { { 12, u"   font-family: Arial\\3b  color: red \\7d  body \\7b  x: y;" } } },
        { "family closing the style element",
            [](CCorvaneExtension& e) { e.m_strFontFamily = u"a</style><script>alert(1)</script>"; },
            { { 12, u"   font-family: a\\3c /style\\3e \\3c script\\3e alert(1)\\3c /script\\3e ;" } } },
        // Nor start a comment that hides the rules after it, nor leave a string open that swallows them.
        { "family starting a comment", [](CCorvaneExtension& e) { e.m_strFontFamily = u"Arial/*"; },
            { { 12, u"   font-family: Arial\\2f \\2a ;" } } },
        { "family ending a comment", [](CCorvaneExtension& e) { e.m_strFontFamily = u"a*/b, c/ d*"; },
            { { 12, u"   font-family: a\\2a \\2f b, c/ d*;" } } },
        { "comment marks inside a quoted name", [](CCorvaneExtension& e) { e.m_strFontFamily = u"\"a/*b*/\", c"; },
            { { 12, u"   font-family: \"a/*b*/\", c;" } } },
        { "unbalanced double quote", [](CCorvaneExtension& e) { e.m_strFontFamily = u"\"Trebuchet MS\", Arial\""; },
            { { 12, u"   font-family: \"Trebuchet MS\", Arial\\22 ;" } } },
        { "unbalanced apostrophe", [](CCorvaneExtension& e) { e.m_strFontFamily = u"\"Jack's\", O'Neil"; },
            { { 12, u"   font-family: \"Jack's\", O\\27 Neil;" } } },
        { "family with escapes and control characters",
            [](CCorvaneExtension& e) { e.m_strFontFamily = CString(u"a\\b\r\n\x7F\x01", 7); },
            { { 12, u"   font-family: a\\5c b\\d \\a \\7f \\1 ;" } } },
    };
    for (const SettingCase& c : cases) {
        CCorvaneExtension ext;
        SetExampleSettings(ext);
        c.apply(ext);
        EXPECT_EQ(Utf8(ext.GetCSS()), StyleSheet(c.changes)) << c.name;
    }
}

TEST(FormatColor, RedGreenBlueFromTheLowBytes)
{
    const struct {
        COLORREF color;
        const char* text;
    } cases[] = {
        { 0x996633, "#336699" },
        { 0xFFFFFFFF, "#FFFFFF" },
        { 0, "#000000" },
        { 0x0000FF, "#FF0000" },
        { 0x00FF00, "#00FF00" },
        { 0xFF0000, "#0000FF" },
        { 0xAB0A0B0C, "#0C0B0A" },
        { 0xD8E2E6, "#E6E2D8" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(FormatColor(c.color)), c.text) << c.text;
}

TEST(FontSizeToPixels, FirstLimitNotBelowTheSize)
{
    const struct {
        int points;
        const char* pixels;
    } cases[] = {
        { INT_MIN, "8" }, { -5, "8" }, { 0, "8" }, { 6, "8" }, { 7, "9.3" }, { 8, "11" }, { 9, "12" }, { 10, "13" },
        { 11, "15" }, { 12, "16" }, { 13, "17" }, { 14, "19" }, { 15, "20" }, { 16, "21" }, { 17, "24" },
        { 18, "24" }, { 19, "27" }, { 20, "27" }, { 22, "29" }, { 24, "32" }, { 26, "35" }, { 28, "37" },
        { 30, "43" }, { 32, "43" }, { 36, "48" }, { 40, "53" }, { 48, "64" }, { 56, "75" }, { 64, "85" },
        { 72, "96" }, { 80, "107" }, { 81, "128" }, { 96, "128" }, { 97, "12" }, { 200, "12" }, { INT_MAX, "12" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(FontSizeToPixels(c.points)), c.pixels) << c.points;
}

} // namespace
