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

// The example sheet's rules by their selectors.
const std::u16string kWrapper = u"#kv_$ID$";
const std::u16string kMenu = u"#$ID$, #$ID$ ul";
const std::u16string kLevel = u"#$ID$ ul";
const std::u16string kDeeperLevel = u"#$ID$ ul ul";
const std::u16string kLevelLine = u"#$ID$ ul:before";
const std::u16string kItem = u"#$ID$ li";
const std::u16string kBranch = u"#$ID$ ul li:before";
const std::u16string kLastBranch = u"#$ID$ ul li:last-child:before";
const std::u16string kFoldIcon = u"#$ID$ .tree-button";
const std::u16string kLink = u"#$ID$ li a";
const std::u16string kHover = u"#$ID$ li a:hover";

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
    std::map<expected_text::Declaration, std::optional<std::u16string>> changes;
};

TEST(StyleSheet, SettingsChangeTheirLines)
{
    const SettingCase cases[] = {
        { "no background", [](CCorvaneExtension& e) { e.m_crBackground = 0xFFFFFFFF; },
            { { { kWrapper, u"background-color" }, std::nullopt } } },
        { "background", [](CCorvaneExtension& e) { e.m_crBackground = 0x00FF00; },
            { { { kWrapper, u"background-color" }, u"#00FF00" }, { { kLastBranch, u"background" }, u"#00FF00" } } },
        { "border", [](CCorvaneExtension& e) { e.m_nBorderWidth = 2, e.m_crBorder = 0xD8E2E6; },
            { { { kWrapper, u"border" }, u"2px #E6E2D8 solid" } } },
        { "negative border", [](CCorvaneExtension& e) { e.m_nBorderWidth = -1; }, {} },
        { "overflow hidden", [](CCorvaneExtension& e) { e.m_nOverflow = 1; },
            { { { kWrapper, u"overflow" }, u"hidden" } } },
        { "overflow scroll", [](CCorvaneExtension& e) { e.m_nOverflow = 2; },
            { { { kWrapper, u"overflow" }, u"scroll" } } },
        { "overflow 0", [](CCorvaneExtension& e) { e.m_nOverflow = 0; },
            { { { kWrapper, u"overflow" }, std::nullopt } } },
        { "overflow 4", [](CCorvaneExtension& e) { e.m_nOverflow = 4; },
            { { { kWrapper, u"overflow" }, std::nullopt } } },
        { "italic", [](CCorvaneExtension& e) { e.m_nFontStyle = 1; }, { { { kMenu, u"font-style" }, u"italic" } } },
        { "bold", [](CCorvaneExtension& e) { e.m_nFontStyle = 2; }, { { { kMenu, u"font-weight" }, u"bold" } } },
        { "bold italic", [](CCorvaneExtension& e) { e.m_nFontStyle = 3; },
            { { { kMenu, u"font-weight" }, u"bold" }, { { kMenu, u"font-style" }, u"italic" } } },
        { "style 4", [](CCorvaneExtension& e) { e.m_nFontStyle = 4; }, { { { kMenu, u"font-weight" }, u"bold" } } },
        { "odd line height", [](CCorvaneExtension& e) { e.m_nLineHeight = 25; },
            { { { kItem, u"line-height" }, u"25px" },
              { { kBranch, u"top" }, u"12px" }, { { kLastBranch, u"top" }, u"12px" } } },
        { "negative line height", [](CCorvaneExtension& e) { e.m_nLineHeight = -3; },
            { { { kItem, u"line-height" }, u"-3px" },
              { { kBranch, u"top" }, u"-1px" }, { { kLastBranch, u"top" }, u"-1px" } } },
        { "pixel values", [](CCorvaneExtension& e) { e.m_nSublevelIndent = -7, e.m_nPadding = 0, e.m_nTextIndent = 123; },
            { { { kLevel, u"margin-left" }, u"-7px" },
              { { kDeeperLevel, u"margin-left" }, u"-7px" }, { { kItem, u"padding" }, u"0 0px" },
                { { kFoldIcon, u"margin-right" }, u"123px" } } },
        { "colours from their low bytes", [](CCorvaneExtension& e) {
              e.m_crText = 0xFF010203, e.m_crTextHover = 0x80ABCDEF, e.m_crIcon = 0x123456, e.m_crLine = 0x0000FF;
          },
            { { { kLevelLine, u"border-left" }, u"1px #FF0000 solid" }, { { kItem, u"color" }, u"#030201" },
                { { kBranch, u"border-top" }, u"1px #FF0000 solid" }, { { kFoldIcon, u"color" }, u"#563412" },
                { { kLink, u"color" }, u"#030201" }, { { kHover, u"color" }, u"#EFCDAB" } } },
        { "font size", [](CCorvaneExtension& e) { e.m_nFontSize = 7; }, { { { kMenu, u"font-size" }, u"9.3px" } } },
        { "font size 0", [](CCorvaneExtension& e) { e.m_nFontSize = 0; }, { { { kMenu, u"font-size" }, u"8px" } } },
        { "family list with quotes", [](CCorvaneExtension& e) { e.m_strFontFamily = u"Verdana, \"Trebuchet MS\", sans-serif"; },
            { { { kMenu, u"font-family" }, u"Verdana, \"Trebuchet MS\", sans-serif" } } },
        { "family with apostrophes and letters beyond ASCII",
            [](CCorvaneExtension& e) { e.m_strFontFamily = u"'Segoe UI', \u00C6ther"; },
            { { { kMenu, u"font-family" }, u"'Segoe UI', \u00C6ther" } } },
        // A family from a project file cannot end its declaration, its rule or the style element.
        { "hostile family", [](CCorvaneExtension& e) { e.m_strFontFamily = u"Arial; color: red } body { x: y"; },
            { { { kMenu, u"font-family" }, u"Arial\\3b  color: red \\7d  body \\7b  x: y" } } },
        { "family closing the style element",
            [](CCorvaneExtension& e) { e.m_strFontFamily = u"a</style><script>alert(1)</script>"; },
            { { { kMenu, u"font-family" }, u"a\\3c /style\\3e \\3c script\\3e alert(1)\\3c /script\\3e " } } },
        // Nor start a comment that hides the rules after it, nor leave a string open that swallows them.
        { "family starting a comment", [](CCorvaneExtension& e) { e.m_strFontFamily = u"Arial/*"; },
            { { { kMenu, u"font-family" }, u"Arial\\2f \\2a " } } },
        { "family ending a comment", [](CCorvaneExtension& e) { e.m_strFontFamily = u"a*/b, c/ d*"; },
            { { { kMenu, u"font-family" }, u"a\\2a \\2f b, c/ d*" } } },
        { "comment marks inside a quoted name", [](CCorvaneExtension& e) { e.m_strFontFamily = u"\"a/*b*/\", c"; },
            { { { kMenu, u"font-family" }, u"\"a/*b*/\", c" } } },
        { "unbalanced double quote", [](CCorvaneExtension& e) { e.m_strFontFamily = u"\"Trebuchet MS\", Arial\""; },
            { { { kMenu, u"font-family" }, u"\"Trebuchet MS\", Arial\\22 " } } },
        { "unbalanced apostrophe", [](CCorvaneExtension& e) { e.m_strFontFamily = u"\"Jack's\", O'Neil"; },
            { { { kMenu, u"font-family" }, u"\"Jack's\", O\\27 Neil" } } },
        { "family with escapes and control characters",
            [](CCorvaneExtension& e) { e.m_strFontFamily = CString(u"a\\b\r\n\x7F\x01", 7); },
            { { { kMenu, u"font-family" }, u"a\\5c b\\d \\a \\7f \\1 " } } },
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
