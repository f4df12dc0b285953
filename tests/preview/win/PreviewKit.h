// What the preview tests share: a menu object in colours that tell every element apart, a surface to
// draw it on, and the fonts and heights the drawing is laid out with, measured independently.
#pragma once

#include "extension/CorvaneExtension.h"
#include "platform/win/Canvas.h"
#include "preview/win/IconFont.h"

#include <gtest/gtest.h>

#include <string>

namespace preview_test {

constexpr COLORREF kCanvas = RGB(200, 240, 200);
constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(0, 0, 160);
constexpr COLORREF kIcon = RGB(0, 120, 0);
constexpr COLORREF kLine = RGB(255, 0, 0);
constexpr COLORREF kBorder = RGB(255, 0, 255);

constexpr wchar_t kMinusCircle = 0xF056;
constexpr wchar_t kPlusCircle = 0xF055;

// The default menu (Arial 10 points, padding 10, indent 5, rows of 24, sub-levels 10 further in)
// in the colours above.
inline void UseTestColors(CCorvaneExtension& object)
{
    object.m_crBackground = kBackground;
    object.m_crText = kText;
    object.m_crIcon = kIcon;
    object.m_crLine = kLine;
    object.m_crBorder = kBorder;
}

// The fonts as the drawing must ask for them: the user-interface font with Arial, 13 pixels high
// (10 points at 96 pixels per inch) and ClearType; the module's icon font at the same height.
inline LOGFONTW ExpectedTextFont(LONG weight = FW_NORMAL, BYTE italic = FALSE)
{
    LOGFONTW font {};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    wcscpy(font.lfFaceName, L"Arial");
    font.lfHeight = -13;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfQuality = CLEARTYPE_QUALITY;
    return font;
}

inline LOGFONTW ExpectedIconFont()
{
    LOGFONTW font {};
    wcscpy(font.lfFaceName, reinterpret_cast<const wchar_t*>(kIconFontFamily));
    font.lfHeight = -13;
    font.lfWeight = FW_NORMAL;
    return font;
}

// A font selected into a context for as long as it lives.
class SelectedFont {
public:
    SelectedFont(HDC dc, const LOGFONTW& description)
        : m_hDC(dc)
        , m_hFont(CreateFontIndirectW(&description))
        , m_hPrevious(SelectObject(dc, m_hFont))
    {
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;
    ~SelectedFont()
    {
        SelectObject(m_hDC, m_hPrevious);
        DeleteObject(m_hFont);
    }

    LONG Height(const std::wstring& text) const
    {
        SIZE size {};
        GetTextExtentPoint32W(m_hDC, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cy;
    }
    std::wstring Face() const
    {
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(m_hDC, LF_FACESIZE, face);
        return face;
    }

private:
    HDC m_hDC;
    HFONT m_hFont;
    HGDIOBJ m_hPrevious;
};

// t: the height of "XYxy" in the text font; s: the height of a glyph in the icon font.
struct Metrics {
    int t;
    int s;
};

inline Metrics MeasureMetrics(const std::wstring& glyph = std::wstring(1, kMinusCircle))
{
    CCanvas probe(1, 1);
    Metrics metrics {};
    {
        SelectedFont text(probe.Dc(), ExpectedTextFont());
        metrics.t = text.Height(L"XYxy");
    }
    SelectedFont icon(probe.Dc(), ExpectedIconFont());
    metrics.s = icon.Height(glyph);
    return metrics;
}

// The object drawn on a canvas of its own colour, the object's rectangle at the given place.
inline void DrawOn(CCanvas& canvas, CCorvaneExtension& object, const RECT& rect, COLORREF canvasColor = kCanvas)
{
    canvas.Fill(canvasColor);
    object.Draw(canvas.Dc(), &rect);
}

inline std::string Describe(COLORREF color)
{
    char text[16];
    snprintf(text, sizeof(text), "#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

// Pixels that differ, listed up to a few, so a shifted element shows where it went.
inline ::testing::AssertionResult SamePictures(const CCanvas& actual, const CCanvas& expected)
{
    int differences = 0;
    std::string where;
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            if (actual.Pixel(x, y) == expected.Pixel(x, y))
                continue;
            if (++differences <= 8)
                where += " (" + std::to_string(x) + "," + std::to_string(y) + ") " + Describe(actual.Pixel(x, y))
                    + " instead of " + Describe(expected.Pixel(x, y));
        }
    }
    if (differences == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences << " pixels differ:" << where;
}

} // namespace preview_test
