#include "output/StyleValues.h"

namespace {

struct PixelSize {
    int points;
    const char16_t* pixels;
};

// The sizes the Style page offers, at 96 pixels per inch; 7 points keeps its fraction.
constexpr PixelSize kPixelSizes[] = {
    { 6, u"8" }, { 7, u"9.3" }, { 8, u"11" }, { 9, u"12" }, { 10, u"13" }, { 11, u"15" }, { 12, u"16" },
    { 13, u"17" }, { 14, u"19" }, { 15, u"20" }, { 16, u"21" }, { 18, u"24" }, { 20, u"27" }, { 22, u"29" },
    { 24, u"32" }, { 26, u"35" }, { 28, u"37" }, { 32, u"43" }, { 36, u"48" }, { 40, u"53" }, { 48, u"64" },
    { 56, u"75" }, { 64, u"85" }, { 72, u"96" }, { 80, u"107" }, { 96, u"128" },
};

// What sizes above the largest offered one have always been written as.
constexpr const char16_t* kOversizePixels = u"12";

} // namespace

CString FormatColor(COLORREF color)
{
    CString text;
    text.Format(u"#%02X%02X%02X", static_cast<unsigned>(color & 0xFF), static_cast<unsigned>((color >> 8) & 0xFF),
        static_cast<unsigned>((color >> 16) & 0xFF));
    return text;
}

CString FontSizeToPixels(int points)
{
    for (const PixelSize& size : kPixelSizes) {
        if (points <= size.points)
            return size.pixels;
    }
    return kOversizePixels;
}
