// Where the preview puts its border, connectors, icons and texts, pixel by pixel.
#include "PreviewKit.h"

#include <set>
#include <utility>
#include <vector>

using namespace preview_test;

namespace {

// The object at (6, 8), 220 x 140, on a canvas with a margin of 6 and 8 around it.
constexpr RECT kObject { 6, 8, 226, 148 };
constexpr int kCanvasWidth = 232;
constexpr int kCanvasHeight = 156;

std::vector<std::pair<int, int>> RectangleCorners(const RECT& rect)
{
    return { { rect.left, rect.top }, { rect.right - 1, rect.top }, { rect.left, rect.bottom - 1 },
        { rect.right - 1, rect.bottom - 1 } };
}

struct BorderCase {
    int border;
};

void PrintTo(const BorderCase& c, std::ostream* out) { *out << "border " << c.border; }

class Connectors : public ::testing::TestWithParam<BorderCase> { };

// The default spacings with the inner rectangle's corner at (ix, iy): the connector column is 20 to the
// right; the first child's connector runs from row 24 to 47 with its arm in row 36 from column 20 to
// 35; the last child's runs from row 48 to 59 and meets its arm in row 60.
TEST_P(Connectors, LieInTheConnectorColumnAndArmRowsOfTheFirstItemsChildren)
{
    const int border = GetParam().border;
    CCorvaneExtension object;
    UseTestColors(object);
    object.m_nBorderWidth = border;
    object.m_strClosedIcon = u""; // nothing drawn over the arms
    CCanvas canvas(kCanvasWidth, kCanvasHeight);
    ASSERT_TRUE(canvas.IsValid());
    DrawOn(canvas, object, kObject);

    const int ix = kObject.left + border;
    const int iy = kObject.top + border;
    std::set<std::pair<int, int>> expected;
    for (int row = 24; row <= 47; ++row)
        expected.insert({ ix + 20, iy + row });
    for (int column = 20; column <= 35; ++column)
        expected.insert({ ix + column, iy + 36 });
    for (int row = 48; row <= 59; ++row)
        expected.insert({ ix + 20, iy + row });
    for (int column = 20; column <= 35; ++column)
        expected.insert({ ix + column, iy + 60 });

    // Every pixel in the line colour is one of these, and each of these is in it: the second
    // top-level item's children draw no connectors.
    std::set<std::pair<int, int>> drawn;
    for (int y = 0; y < kCanvasHeight; ++y)
        for (int x = 0; x < kCanvasWidth; ++x)
            if (canvas.Pixel(x, y) == kLine)
                drawn.insert({ x, y });
    EXPECT_EQ(drawn, expected);
    // Below the last child's connector the column is background again.
    EXPECT_EQ(canvas.Pixel(ix + 20, iy + 61), kBackground);
}

INSTANTIATE_TEST_SUITE_P(Preview, Connectors, ::testing::Values(BorderCase { 0 }, BorderCase { 3 }));

TEST(PreviewBorder, IsThreePixelsWideInsideTheRectangleAndTheFillStartsWithin)
{
    CCorvaneExtension object;
    UseTestColors(object);
    object.m_nBorderWidth = 3;
    CCanvas canvas(kCanvasWidth, kCanvasHeight);
    DrawOn(canvas, object, kObject);

    // Rings around the rectangle: 1 outside it, 0 to 2 inside it, 3 the first ring of the inner rectangle.
    // The four outermost corners are left out: GDI joins a wide pen's lines round.
    auto ring = [&](int inset, COLORREF color) {
        const int left = kObject.left + inset, top = kObject.top + inset;
        const int right = kObject.right - 1 - inset, bottom = kObject.bottom - 1 - inset;
        const int corner = inset == 0 ? 1 : 0;
        int wrong = 0;
        for (int x = left + corner; x <= right - corner; ++x)
            wrong += (canvas.Pixel(x, top) != color) + (canvas.Pixel(x, bottom) != color);
        for (int y = top + corner; y <= bottom - corner; ++y)
            wrong += (canvas.Pixel(left, y) != color) + (canvas.Pixel(right, y) != color);
        return wrong;
    };
    EXPECT_EQ(ring(-1, kCanvas), 0);
    for (int inset = 0; inset < 3; ++inset)
        EXPECT_EQ(ring(inset, kBorder), 0) << "inset " << inset;
    EXPECT_EQ(ring(3, kBackground), 0);
    for (const auto& [x, y] : RectangleCorners(kObject))
        EXPECT_TRUE(canvas.Pixel(x, y) == kBorder || canvas.Pixel(x, y) == kCanvas);
}

// Nothing is left inside such a border: the background is not filled over it.
TEST(PreviewBorder, WiderThanHalfTheRectangleLeavesNoBackground)
{
    CCorvaneExtension object;
    UseTestColors(object);
    object.m_Items.clear();
    object.m_nBorderWidth = 12;
    CCanvas canvas(40, 40);
    DrawOn(canvas, object, RECT { 10, 10, 30, 30 });
    int background = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            background += canvas.Pixel(x, y) == kBackground;
    EXPECT_EQ(background, 0);
}

// The picture that the rules give for a menu, drawn here with plain GDI from the positions alone:
// the connectors as filled rectangles, glyphs and texts with DrawText in the fonts the drawing must
// use, at the squares and text rectangles that the rows' geometry gives.
class ExpectedPicture {
public:
    ExpectedPicture(const RECT& object, int border, COLORREF background)
        : canvas(kCanvasWidth, kCanvasHeight)
    {
        canvas.Fill(kCanvas);
        inner = { object.left + border, object.top + border, object.right - border, object.bottom - border };
        if (border > 0) {
            Fill(object, kBorder);
            Fill(inner, kCanvas);
        }
        if (background != 0xFFFFFFFF)
            Fill(inner, background);
        IntersectClipRect(canvas.Dc(), object.left, object.top, object.right, object.bottom);
        SetBkMode(canvas.Dc(), TRANSPARENT);
    }

    // GDI joins a wide pen's lines round, so the outermost corner pixels of a border may stay unpainted.
    void AllowRoundCorners(const RECT& object, const CCanvas& actual)
    {
        for (const auto& [x, y] : RectangleCorners(object)) {
            if (actual.Pixel(x, y) == kCanvas && canvas.Pixel(x, y) == kBorder)
                SetPixel(canvas.Dc(), x, y, kCanvas);
        }
    }

    void Line(int x, int y, int cx, int cy) { Fill({ x, y, x + cx, y + cy }, kLine); }
    void Glyph(wchar_t glyph, int left, int top, int side)
    {
        RECT square { left, top, left + side, top + side };
        SelectedFont font(canvas.Dc(), ExpectedIconFont());
        SetTextColor(canvas.Dc(), kIcon);
        DrawTextW(canvas.Dc(), &glyph, 1, &square, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
    void Text(const wchar_t* text, int left, int top, int right)
    {
        RECT box { left, top, right, top + 24 };
        SelectedFont font(canvas.Dc(), ExpectedTextFont());
        SetTextColor(canvas.Dc(), kText);
        DrawTextW(canvas.Dc(), text, -1, &box, DT_SINGLELINE | DT_NOPREFIX);
    }

    CCanvas canvas;
    RECT inner {};

private:
    void Fill(const RECT& rect, COLORREF color)
    {
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(canvas.Dc(), &rect, brush);
        DeleteObject(brush);
    }
};

struct PictureCase {
    const char* name;
    int border;
    const char16_t* openedIcon;
    const wchar_t* openedGlyph; // what the icon table gives for the name
    bool firstHasChildren;
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class Picture : public ::testing::TestWithParam<PictureCase> { };

// Rows of 24: "Category 1", its children "Sub Category 1" and "Sub Category 2", then "Category 2";
// the icon square of a top-level row is s wide at padding 10 (s is t until the first glyph is
// measured), its text starts 5 after the square; a child's square starts s right of the connector
// column, its text 2s + 5 right of it, and its text rectangle ends s + 5 beyond the inner right edge.
TEST_P(Picture, MatchesTheRowsLaidOutFromTheMeasuredTextAndGlyphHeights)
{
    const PictureCase& c = GetParam();
    CCorvaneExtension object;
    UseTestColors(object);
    object.m_nBorderWidth = c.border;
    object.m_strOpenedIcon = c.openedIcon;
    if (!c.firstHasChildren)
        object.m_Items[0].m_SubItems.clear();
    CCanvas canvas(kCanvasWidth, kCanvasHeight);
    DrawOn(canvas, object, kObject);

    const bool opened = c.openedIcon[0] != 0;
    const std::wstring openedGlyph = c.openedGlyph;
    const Metrics m = MeasureMetrics(openedGlyph);
    const int t = m.t;
    const int s = opened ? m.s : t;
    ExpectedPicture expected(kObject, c.border, kBackground);
    const int left = expected.inner.left, right = expected.inner.right;
    int y = expected.inner.top;

    if (opened && !openedGlyph.empty())
        expected.Glyph(kMinusCircle, left + 10, y + (24 - t) / 2, t);
    expected.Text(L"Category 1", left + 10 + s + 5, y + (24 - t) / 2, right + 10 + s + 5);
    y += 24;
    if (c.firstHasChildren) {
        const wchar_t* children[] = { L"Sub Category 1", L"Sub Category 2" };
        const int column = left + 10 + 10;
        for (int i = 0; i < 2; ++i) {
            expected.Line(column, y, 1, i == 1 ? 12 : 24);
            expected.Line(column, y + 12, 16, 1);
            expected.Glyph(kPlusCircle, column + s, y + (24 - s) / 2, s);
            expected.Text(children[i], column + 2 * s + 5, y + (24 - t) / 2, right + s + 5);
            y += 24;
        }
    }
    if (opened && !openedGlyph.empty())
        expected.Glyph(kMinusCircle, left + 10, y + (24 - s) / 2, s);
    expected.Text(L"Category 2", left + 10 + s + 5, y + (24 - t) / 2, right + 10 + s + 5);

    expected.AllowRoundCorners(kObject, canvas);
    EXPECT_TRUE(SamePictures(canvas, expected.canvas));
}

INSTANTIATE_TEST_SUITE_P(Preview, Picture,
    ::testing::Values(PictureCase { "DefaultMenu", 0, u"minus-circle", L"\xF056", true },
        PictureCase { "BorderOfThree", 3, u"minus-circle", L"\xF056", true },
        PictureCase { "NoOpenedIcon", 0, u"", L"", true },
        PictureCase { "UnknownOpenedIcon", 0, u"no-such-icon", L"", true },
        PictureCase { "FirstItemWithoutChildren", 3, u"minus-circle", L"\xF056", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewPicture, WithoutItemsShowsOnlyBorderAndBackground)
{
    CCorvaneExtension object;
    UseTestColors(object);
    object.m_nBorderWidth = 2;
    object.m_Items.clear();
    CCanvas canvas(kCanvasWidth, kCanvasHeight);
    DrawOn(canvas, object, kObject);
    ExpectedPicture expected(kObject, 2, kBackground);
    expected.AllowRoundCorners(kObject, canvas);
    EXPECT_TRUE(SamePictures(canvas, expected.canvas));
}

TEST(PreviewPicture, DrawsAnAmpersandAsItselfAndTheSameRowsWithoutBackground)
{
    CCorvaneExtension object;
    UseTestColors(object);
    object.m_crBackground = 0xFFFFFFFF;
    object.m_Items.pop_back();
    object.m_Items[0].m_strText = u"Tom & Jerry";
    object.m_Items[0].m_SubItems.clear();
    CCanvas canvas(kCanvasWidth, kCanvasHeight);
    DrawOn(canvas, object, kObject);

    // The canvas shows through wherever nothing is drawn.
    const Metrics m = MeasureMetrics();
    ExpectedPicture expected(kObject, 0, 0xFFFFFFFF);
    const int left = expected.inner.left, top = expected.inner.top;
    expected.Glyph(kMinusCircle, left + 10, top + (24 - m.t) / 2, m.t);
    expected.Text(L"Tom & Jerry", left + 10 + m.s + 5, top + (24 - m.t) / 2, expected.inner.right + 10 + m.s + 5);
    EXPECT_TRUE(SamePictures(canvas, expected.canvas));
    EXPECT_EQ(canvas.Pixel(kObject.left, kObject.top), kCanvas);
    EXPECT_EQ(canvas.Pixel(kObject.right - 1, kObject.bottom - 1), kCanvas);
}

} // namespace
