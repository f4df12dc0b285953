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

// The heights the rows below were laid out with by hand: in the test prefix, "XYxy" in Arial (Liberation
// Sans) 13 pixels high measures t = 15, a FontAwesome glyph at the same height s = 13, and an empty text 0.
constexpr int kTextHeight = 15;
constexpr int kGlyphHeight = 13;

TEST(PreviewMetrics, AreTheOnesTheRowsWereLaidOutWith)
{
    const Metrics m = MeasureMetrics();
    EXPECT_EQ(m.t, kTextHeight) << "the rows of the picture tests below need laying out again";
    EXPECT_EQ(m.s, kGlyphHeight) << "the rows of the picture tests below need laying out again";
    EXPECT_EQ(MeasureMetrics(L"").s, 0) << "the rows of UnknownOpenedIcon need laying out again";
}

// What the rules place in a menu, with the inner rectangle's corner at (0, 0). A text box reaches from its
// left edge to the given distance past the inner right edge and is one row (24) high.
struct LineAt {
    int x, y, cx, cy;
};
struct GlyphAt {
    wchar_t glyph;
    int left, top, side;
};
struct TextAt {
    const wchar_t* text;
    int left, top, pastRight;
};
struct Layout {
    std::vector<LineAt> lines;
    std::vector<GlyphAt> glyphs;
    std::vector<TextAt> texts;
};

// The picture of a layout, drawn here with plain GDI: connectors as filled rectangles, glyphs and texts with
// DrawText in the fonts the drawing must use.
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

    void Draw(const Layout& layout)
    {
        const int x = inner.left, y = inner.top;
        for (const LineAt& line : layout.lines)
            Fill({ x + line.x, y + line.y, x + line.x + line.cx, y + line.y + line.cy }, kLine);
        for (const GlyphAt& g : layout.glyphs) {
            RECT square { x + g.left, y + g.top, x + g.left + g.side, y + g.top + g.side };
            SelectedFont font(canvas.Dc(), ExpectedIconFont());
            SetTextColor(canvas.Dc(), kIcon);
            DrawTextW(canvas.Dc(), &g.glyph, 1, &square, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        }
        for (const TextAt& t : layout.texts) {
            RECT box { x + t.left, y + t.top, inner.right + t.pastRight, y + t.top + 24 };
            SelectedFont font(canvas.Dc(), ExpectedTextFont());
            SetTextColor(canvas.Dc(), kText);
            DrawTextW(canvas.Dc(), t.text, -1, &box, DT_SINGLELINE | DT_NOPREFIX);
        }
    }

    // GDI joins a wide pen's lines round, so the outermost corner pixels of a border may stay unpainted.
    void AllowRoundCorners(const RECT& object, const CCanvas& actual)
    {
        for (const auto& [x, y] : RectangleCorners(object)) {
            if (actual.Pixel(x, y) == kCanvas && canvas.Pixel(x, y) == kBorder)
                SetPixel(canvas.Dc(), x, y, kCanvas);
        }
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

// The connectors of the first item's two children: column 20, rows 24 to 47 and 48 to 59, arms 16 long.
const std::vector<LineAt> kConnectors = { { 20, 24, 1, 24 }, { 20, 36, 16, 1 }, { 20, 48, 1, 12 }, { 20, 60, 16, 1 } };

// Rows of 24: "Category 1" at 0, its children at 24 and 48, "Category 2" at 72. Padding 10, text indent 5,
// connector column 20. The first opened icon's square is t = 15 wide, at (24 - 15) / 2 = 4 in its row;
// from then on s is the glyph's 13, so squares sit at (24 - 13) / 2 = 5 and texts at 4. A top-level text
// starts at 10 + s + 5 = 28 and runs to 28 past the inner right edge; a closed icon starts at 20 + s = 33,
// a child's text at 20 + 2s + 5 = 51, running to s + 5 = 18 past the inner right edge.
const Layout kDefaultMenu = {
    kConnectors,
    { { kMinusCircle, 10, 4, 15 }, { kPlusCircle, 33, 29, 13 }, { kPlusCircle, 33, 53, 13 },
        { kMinusCircle, 10, 77, 13 } },
    { { L"Category 1", 28, 4, 28 }, { L"Sub Category 1", 51, 28, 18 }, { L"Sub Category 2", 51, 52, 18 },
        { L"Category 2", 28, 76, 28 } },
};

// No opened icon: s stays t = 15, so top-level texts start at 30 and children's icons at 35, their texts at 55.
const Layout kNoOpenedIcon = {
    kConnectors,
    { { kPlusCircle, 35, 28, 15 }, { kPlusCircle, 35, 52, 15 } },
    { { L"Category 1", 30, 4, 30 }, { L"Sub Category 1", 55, 28, 20 }, { L"Sub Category 2", 55, 52, 20 },
        { L"Category 2", 30, 76, 30 } },
};

// A name the table lacks draws nothing and measures 0: texts at 15 and, beside squares of side 0, at 25.
const Layout kUnknownOpenedIcon = {
    kConnectors,
    {},
    { { L"Category 1", 15, 4, 15 }, { L"Sub Category 1", 25, 28, 5 }, { L"Sub Category 2", 25, 52, 5 },
        { L"Category 2", 15, 76, 15 } },
};

// The first item without children: "Category 2" follows in row 24, and no child is drawn at all.
const Layout kFirstItemWithoutChildren = {
    {},
    { { kMinusCircle, 10, 4, 15 }, { kMinusCircle, 10, 29, 13 } },
    { { L"Category 1", 28, 4, 28 }, { L"Category 2", 28, 28, 28 } },
};

struct PictureCase {
    const char* name;
    int border;
    const char16_t* openedIcon;
    bool firstHasChildren;
    const Layout* layout;
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class Picture : public ::testing::TestWithParam<PictureCase> { };

TEST_P(Picture, IsTheLayoutOfTheRules)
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

    ExpectedPicture expected(kObject, c.border, kBackground);
    expected.Draw(*c.layout);
    expected.AllowRoundCorners(kObject, canvas);
    EXPECT_TRUE(SamePictures(canvas, expected.canvas));
}

INSTANTIATE_TEST_SUITE_P(Preview, Picture,
    ::testing::Values(PictureCase { "DefaultMenu", 0, u"minus-circle", true, &kDefaultMenu },
        PictureCase { "BorderOfThree", 3, u"minus-circle", true, &kDefaultMenu },
        PictureCase { "NoOpenedIcon", 0, u"", true, &kNoOpenedIcon },
        PictureCase { "UnknownOpenedIcon", 0, u"no-such-icon", true, &kUnknownOpenedIcon },
        PictureCase { "FirstItemWithoutChildren", 3, u"minus-circle", false, &kFirstItemWithoutChildren }),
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
    ExpectedPicture expected(kObject, 0, 0xFFFFFFFF);
    expected.Draw({ {}, { { kMinusCircle, 10, 4, 15 } }, { { L"Tom & Jerry", 28, 4, 28 } } });
    EXPECT_TRUE(SamePictures(canvas, expected.canvas));
    EXPECT_EQ(canvas.Pixel(kObject.left, kObject.top), kCanvas);
    EXPECT_EQ(canvas.Pixel(kObject.right - 1, kObject.bottom - 1), kCanvas);
}

} // namespace
