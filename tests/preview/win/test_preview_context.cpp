// What the preview does to the host's device context: it paints only inside the object's rectangle and
// the host's own clip region, wherever the context's origins lie, and leaves the context as it found it.
#include "PreviewKit.h"

#include <climits>
#include <optional>

using namespace preview_test;

namespace {

// The object on the surface: a small one, so that texts run past its right edge and rows past its bottom.
constexpr RECT kOnSurface { 20, 16, 110, 76 };
constexpr int kSurfaceWidth = 160;
constexpr int kSurfaceHeight = 120;

void UseSmallObject(CCorvaneExtension& object)
{
    UseTestColors(object);
    object.m_nBorderWidth = 3;
    object.m_Items[0].m_strText = u"Category 1 with a long name";
}

struct RepaintCase {
    const char* name;
    POINT viewportOrigin;      // where the context's window origin lies on the surface
    POINT windowOrigin;        // the logical point drawn there
    std::optional<RECT> clip;  // the host's clip, on the surface
};

void PrintTo(const RepaintCase& c, std::ostream* out) { *out << c.name; }

POINT ToLogical(const RepaintCase& c, int x, int y)
{
    return { x - c.viewportOrigin.x + c.windowOrigin.x, y - c.viewportOrigin.y + c.windowOrigin.y };
}

class PartialRepaint : public ::testing::TestWithParam<RepaintCase> { };

// The host repaints part of its editor, or draws through origins of its own: inside its clip every pixel is
// the one a full repaint at the same place on the surface gives, outside it nothing changes, and the host
// has its clip region back afterwards.
TEST_P(PartialRepaint, PaintsWhatAFullRepaintPaintsInsideTheHostsClipOnly)
{
    const RepaintCase& c = GetParam();
    CCorvaneExtension object;
    UseSmallObject(object);

    // The full repaint: the object drawn in its rectangle and nothing beside it.
    CCanvas full(kSurfaceWidth, kSurfaceHeight);
    DrawOn(full, object, kOnSurface);
    ASSERT_EQ(full.Pixel(kOnSurface.left + 1, kOnSurface.top + 1), kBorder);
    ASSERT_EQ(full.Pixel(kOnSurface.right - 5, kOnSurface.bottom - 5), kBackground);
    int besideTheObject = 0;
    for (int y = 0; y < kSurfaceHeight; ++y)
        for (int x = 0; x < kSurfaceWidth; ++x) {
            const POINT p { x, y };
            besideTheObject += !PtInRect(&kOnSurface, p) && full.Pixel(x, y) != kCanvas;
        }
    ASSERT_EQ(besideTheObject, 0);

    CCanvas partial(kSurfaceWidth, kSurfaceHeight);
    partial.Fill(kCanvas);
    HDC dc = partial.Dc();
    SetViewportOrgEx(dc, c.viewportOrigin.x, c.viewportOrigin.y, nullptr);
    SetWindowOrgEx(dc, c.windowOrigin.x, c.windowOrigin.y, nullptr);
    if (c.clip) {
        const POINT from = ToLogical(c, c.clip->left, c.clip->top);
        const POINT to = ToLogical(c, c.clip->right, c.clip->bottom);
        IntersectClipRect(dc, from.x, from.y, to.x, to.y);
    }
    const POINT from = ToLogical(c, kOnSurface.left, kOnSurface.top);
    const POINT to = ToLogical(c, kOnSurface.right, kOnSurface.bottom);
    const RECT logical { from.x, from.y, to.x, to.y };
    object.Draw(dc, &logical);

    const RECT clip = c.clip.value_or(RECT { 0, 0, kSurfaceWidth, kSurfaceHeight });
    int wrongInside = 0;
    int paintedOutside = 0;
    for (int y = 0; y < kSurfaceHeight; ++y)
        for (int x = 0; x < kSurfaceWidth; ++x) {
            const POINT p { x, y };
            if (PtInRect(&clip, p))
                wrongInside += partial.Pixel(x, y) != full.Pixel(x, y);
            else
                paintedOutside += partial.Pixel(x, y) != kCanvas;
        }
    EXPECT_EQ(wrongInside, 0);
    EXPECT_EQ(paintedOutside, 0);

    HRGN after = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc, after), c.clip ? 1 : 0);
    if (c.clip) {
        HRGN expected = CreateRectRgn(c.clip->left, c.clip->top, c.clip->right, c.clip->bottom);
        EXPECT_TRUE(EqualRgn(after, expected));
        DeleteObject(expected);
    }
    DeleteObject(after);
}

// The clips cut through the object: from 5,5 inside its corner to its middle, and its lower right part
// from the middle of the long text on.
constexpr RECT kCornerClip { 25, 21, 65, 46 };
constexpr RECT kLowerRightClip { 60, 40, kSurfaceWidth, kSurfaceHeight };

INSTANTIATE_TEST_SUITE_P(Preview, PartialRepaint,
    ::testing::Values(RepaintCase { "Unclipped", { 0, 0 }, { 0, 0 }, std::nullopt },
        RepaintCase { "ShiftedViewport", { 25, 15 }, { 0, 0 }, std::nullopt },
        RepaintCase { "ShiftedWindow", { 0, 0 }, { -7, 300 }, std::nullopt },
        RepaintCase { "ClippedAtFiveFive", { 0, 0 }, { 0, 0 }, kCornerClip },
        RepaintCase { "ClippedLowerRight", { 0, 0 }, { 0, 0 }, kLowerRightClip },
        RepaintCase { "ClippedAndShifted", { 25, 15 }, { 0, 0 }, kCornerClip },
        RepaintCase { "ClippedAndBothOriginsShifted", { -30, 12 }, { 40, -9 }, kLowerRightClip }),
    [](const auto& info) { return std::string(info.param.name); });

// A host clip that misses the object leaves the surface untouched.
TEST(PartialRepaint, AClipBesideTheObjectPaintsNothing)
{
    CCorvaneExtension object;
    UseSmallObject(object);
    CCanvas canvas(kSurfaceWidth, kSurfaceHeight);
    canvas.Fill(kCanvas);
    IntersectClipRect(canvas.Dc(), 120, 0, kSurfaceWidth, 40);
    object.Draw(canvas.Dc(), &kOnSurface);
    int painted = 0;
    for (int y = 0; y < kSurfaceHeight; ++y)
        for (int x = 0; x < kSurfaceWidth; ++x)
            painted += canvas.Pixel(x, y) != kCanvas;
    EXPECT_EQ(painted, 0);
}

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
