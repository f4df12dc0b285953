// What the preview does to the host's device context: it paints only inside the object's rectangle
// and leaves the context as it found it, without a clip region.
#include "PreviewKit.h"

#include <climits>

using namespace preview_test;

namespace {

struct OriginCase {
    const char* name;
    POINT viewportOrigin; // where the host's logical origin lies on the surface
};

void PrintTo(const OriginCase& c, std::ostream* out) { *out << c.name; }

class PreviewClip : public ::testing::TestWithParam<OriginCase> { };

TEST_P(PreviewClip, PaintsNothingOutsideTheObjectsRectangle)
{
    // A small object: texts run past its right edge and rows past its bottom.
    CCorvaneExtension object;
    UseTestColors(object);
    object.m_nBorderWidth = 3;
    object.m_Items[0].m_strText = u"Category 1 with a long name";
    CCanvas canvas(160, 120);
    canvas.Fill(kCanvas);
    const POINT origin = GetParam().viewportOrigin;
    SetViewportOrgEx(canvas.Dc(), origin.x, origin.y, nullptr);
    const RECT logical { 10, 12, 100, 62 };
    object.Draw(canvas.Dc(), &logical);

    const RECT onSurface { logical.left + origin.x, logical.top + origin.y, logical.right + origin.x,
        logical.bottom + origin.y };
    int outside = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const POINT p { x, y };
            outside += !PtInRect(&onSurface, p) && canvas.Pixel(x, y) != kCanvas;
        }
    EXPECT_EQ(outside, 0);
    // Inside: the border on the first inner ring, the background behind the rows.
    EXPECT_EQ(canvas.Pixel(onSurface.left + 1, onSurface.top + 1), kBorder);
    EXPECT_EQ(canvas.Pixel(onSurface.right - 5, onSurface.bottom - 5), kBackground);
}

INSTANTIATE_TEST_SUITE_P(Preview, PreviewClip,
    ::testing::Values(OriginCase { "LogicalIsDevice", { 0, 0 } }, OriginCase { "ShiftedOrigin", { 25, 15 } }),
    [](const auto& info) { return std::string(info.param.name); });

// Stored settings can hold any number; the rows still stay inside the rectangle.
TEST(PreviewClip, HoldsForExtremeSpacings)
{
    const int extremes[] = { INT_MAX, INT_MIN, -40 };
    for (const int value : extremes) {
        CCorvaneExtension object;
        UseTestColors(object);
        object.m_nLineHeight = value;
        object.m_nPadding = value;
        object.m_nSublevelIndent = value;
        object.m_nTextIndent = value;
        CCanvas canvas(100, 80);
        canvas.Fill(kCanvas);
        const RECT rect { 20, 20, 80, 60 };
        object.Draw(canvas.Dc(), &rect);
        int outside = 0;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                const POINT p { x, y };
                outside += !PtInRect(&rect, p) && canvas.Pixel(x, y) != kCanvas;
            }
        EXPECT_EQ(outside, 0) << value;
    }
}

TEST(PreviewContext, KeepsTheHostsFontColoursModesPenAndBrushAndLeavesNoClipRegion)
{
    CCorvaneExtension object;
    object.m_nBorderWidth = 2;
    CCanvas canvas(120, 90);
    HDC dc = canvas.Dc();
    LOGFONTW hostFont {};
    wcscpy(hostFont.lfFaceName, L"Arial");
    hostFont.lfHeight = -20;
    HFONT font = CreateFontIndirectW(&hostFont);
    HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    HGDIOBJ previousFont = SelectObject(dc, font);
    HGDIOBJ previousPen = SelectObject(dc, pen);
    HGDIOBJ previousBrush = SelectObject(dc, brush);
    SetTextColor(dc, RGB(7, 8, 9));
    SetBkColor(dc, RGB(10, 11, 12));
    SetBkMode(dc, OPAQUE);

    const RECT rect { 5, 5, 115, 85 };
    object.Draw(dc, &rect);

    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    EXPECT_EQ(GetTextColor(dc), RGB(7, 8, 9));
    EXPECT_EQ(GetBkColor(dc), RGB(10, 11, 12));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc, region), 0);
    DeleteObject(region);

    SelectObject(dc, previousFont);
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
    DeleteObject(font);
    DeleteObject(pen);
    DeleteObject(brush);
}

} // namespace
