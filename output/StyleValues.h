// The values the style sheet writes: colours and pixel sizes.
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

// The font sizes the Style page offers, in points, with the pixel size text the style sheet writes for each
// (at 96 pixels per inch; 7 points keeps its fraction).
struct FontSize {
    int points;
    const char16_t* pixels;
};
inline constexpr FontSize kFontSizes[] = {
    { 6, u"8" }, { 7, u"9.3" }, { 8, u"11" }, { 9, u"12" }, { 10, u"13" }, { 11, u"15" }, { 12, u"16" },
    { 13, u"17" }, { 14, u"19" }, { 15, u"20" }, { 16, u"21" }, { 18, u"24" }, { 20, u"27" }, { 22, u"29" },
    { 24, u"32" }, { 26, u"35" }, { 28, u"37" }, { 32, u"43" }, { 36, u"48" }, { 40, u"53" }, { 48, u"64" },
    { 56, u"75" }, { 64, u"85" }, { 72, u"96" }, { 80, u"107" }, { 96, u"128" },
};

// "#RRGGBB", red from the lowest byte; the highest byte is ignored.
CString FormatColor(COLORREF color);
// The pixel size text that the style sheet writes for a size in points.
CString FontSizeToPixels(int points);
