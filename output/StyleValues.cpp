#include "output/StyleValues.h"

namespace {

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
    for (const FontSize& size : kFontSizes) {
        if (points <= size.points)
            return size.pixels;
    }
    return kOversizePixels;
}
