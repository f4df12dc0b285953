// The colour pop-up's table, geometry and arrow keys, apart from any window.
#include "ui/ColorGrid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

int Cell(int row, int column) { return row * 14 + column; }

std::u16string NameOf(int index) { return g_NamedColors[index].pszName; }

} // namespace

TEST(NamedColors, TheCellsThatTellSimilarColoursApart)
{
    // Fuchsia and Aqua are one step off full strength so that Magenta and Cyan can have cells of their own.
    EXPECT_EQ(NameOf(Cell(2, 12)), u"Fuchsia");
    EXPECT_EQ(g_NamedColors[Cell(2, 12)].crColor, 0xFE00FEu);
    EXPECT_EQ(NameOf(Cell(3, 12)), u"Magenta");
    EXPECT_EQ(g_NamedColors[Cell(3, 12)].crColor, 0xFF00FFu);
    EXPECT_EQ(NameOf(Cell(8, 11)), u"Aqua");
    EXPECT_EQ(g_NamedColors[Cell(8, 11)].crColor, 0xFEFE00u);
    EXPECT_EQ(NameOf(Cell(9, 11)), u"Cyan");
    EXPECT_EQ(g_NamedColors[Cell(9, 11)].crColor, 0xFFFF00u);

    std::set<COLORREF> values;
    for (const NamedColor& entry : g_NamedColors)
        values.insert(entry.crColor);
    EXPECT_EQ(values.size(), 140u) << "every colour has exactly one cell";
}

TEST(NamedColors, GridOrderRowByRow)
{
    // The first column runs from black to white; a few cells elsewhere pin the order inside the rows.
    const struct {
        int index;
        const char16_t* name;
        COLORREF color;
    } cases[] = {
        { Cell(0, 0), u"Black", RGB(0x00, 0x00, 0x00) },
        { Cell(1, 0), u"Dark Slate Gray", RGB(0x2F, 0x4F, 0x4F) },
        { Cell(2, 0), u"Dim Gray", RGB(0x69, 0x69, 0x69) },
        { Cell(3, 0), u"Gray", RGB(0x80, 0x80, 0x80) },
        { Cell(4, 0), u"Dark Gray", RGB(0xA9, 0xA9, 0xA9) },
        { Cell(5, 0), u"Silver", RGB(0xC0, 0xC0, 0xC0) },
        { Cell(6, 0), u"Light Gray", RGB(0xD3, 0xD3, 0xD3) },
        { Cell(7, 0), u"Gainsboro", RGB(0xDC, 0xDC, 0xDC) },
        { Cell(8, 0), u"White Smoke", RGB(0xF5, 0xF5, 0xF5) },
        { Cell(9, 0), u"White", RGB(0xFF, 0xFF, 0xFF) },
        { Cell(0, 1), u"Midnight Blue", RGB(0x19, 0x19, 0x70) },
        { Cell(0, 13), u"Medium Violet Red", RGB(0xC7, 0x15, 0x85) },
        { Cell(4, 5), u"Red", RGB(0xFF, 0x00, 0x00) },
        { Cell(5, 9), u"Green", RGB(0x00, 0x80, 0x00) },
        { Cell(4, 1), u"Blue", RGB(0x00, 0x00, 0xFF) },
        { Cell(5, 7), u"Lemon Chiffon", RGB(0xFF, 0xFA, 0xCD) },
        { Cell(7, 13), u"Yellow", RGB(0xFF, 0xFF, 0x00) },
        { Cell(9, 13), u"Sea Shell", RGB(0xFF, 0xF5, 0xEE) },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameOf(c.index), c.name) << "cell " << c.index;
        EXPECT_EQ(g_NamedColors[c.index].crColor, c.color) << "cell " << c.index;
    }
}

TEST(ColorGrid, ArrowKeys)
{
    constexpr int more = kMoreColorsEntry;
    const struct {
        int from;
        GridKey key;
        int to;
    } cases[] = {
        { Cell(3, 4), GridKey::Down, Cell(4, 4) },
        { Cell(9, 0), GridKey::Down, more },
        { Cell(9, 13), GridKey::Down, more },
        { more, GridKey::Down, 0 },
        { Cell(3, 4), GridKey::Up, Cell(2, 4) },
        { Cell(0, 7), GridKey::Up, more },
        { more, GridKey::Up, 139 },
        { Cell(3, 4), GridKey::Right, Cell(3, 5) },
        { Cell(3, 13), GridKey::Right, Cell(4, 0) },
        { 139, GridKey::Right, more },
        { more, GridKey::Right, 0 },
        { Cell(3, 4), GridKey::Left, Cell(3, 3) },
        { Cell(4, 0), GridKey::Left, Cell(3, 13) },
        { 0, GridKey::Left, more },
        { more, GridKey::Left, 139 },
        { kNoEntry, GridKey::Up, more },
        { kNoEntry, GridKey::Down, more },
        { kNoEntry, GridKey::Left, more },
        { kNoEntry, GridKey::Right, more },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextGridEntry(c.from, c.key), c.to) << "from " << c.from << " key " << static_cast<int>(c.key);
}

TEST(ColorGridSizes, LayoutWithTheEdgeWidth)
{
    // Edge 2, cells of 18: the grid is 14 * 18 + 4 wide and 10 * 18 + 4 high; a label 13 high makes the
    // entry 13 + 8 + 2 high, below the grid, and the window 2 * 2 + 2 + 23 taller than the grid.
    const PopupLayout narrow = LayoutPopup(2, 18, { 60, 13 });
    EXPECT_EQ(narrow.nWidth, 256);
    EXPECT_EQ(narrow.nHeight, 213);
    EXPECT_EQ(narrow.rcMoreEntry.left, 2);
    EXPECT_EQ(narrow.rcMoreEntry.top, 184);
    EXPECT_EQ(narrow.rcMoreEntry.right, 254);
    EXPECT_EQ(narrow.rcMoreEntry.bottom, 209);

    // A label wider than the grid widens the window to the label and its margins.
    const PopupLayout wide = LayoutPopup(3, 20, { 400, 16 });
    EXPECT_EQ(wide.nWidth, 406);
    EXPECT_EQ(wide.rcMoreEntry.right, 403);
    EXPECT_EQ(wide.rcMoreEntry.top, 206);
    EXPECT_EQ(wide.rcMoreEntry.bottom, 206 + 3 + 30);
    EXPECT_EQ(wide.nHeight, 206 + 6 + 3 + 30);

    const RECT cell = GridCellRect(Cell(2, 5), 2, 18);
    EXPECT_EQ(cell.left, 92);
    EXPECT_EQ(cell.top, 38);
    EXPECT_EQ(cell.right, 110);
    EXPECT_EQ(cell.bottom, 56);
}

TEST(ColorGridSizes, HitTesting)
{
    const RECT more { 2, 184, 254, 209 };
    const struct {
        POINT point;
        int entry;
    } cases[] = {
        { { 2, 2 }, 0 },
        { { 19, 19 }, 0 },
        { { 20, 19 }, 1 },
        { { 20, 20 }, 15 },
        { { 253, 181 }, 139 },
        { { 254, 100 }, kNoEntry }, // right of the last column
        { { 100, 182 }, kNoEntry }, // between the grid and the entry
        { { 2, 184 }, kMoreColorsEntry },
        { { 253, 208 }, kMoreColorsEntry },
        { { 100, 209 }, kNoEntry }, // below the entry
        { { -40, 50 }, kNoEntry },
        { { 50, -40 }, kNoEntry },
        // Less than a cell left of or above the grid (the margin, the picker above the pop-up) is outside
        // it too, though the division would round it into the first column or row.
        { { 1, 50 }, kNoEntry },
        { { -5, 50 }, kNoEntry },
        { { 50, 1 }, kNoEntry },
        { { 50, -10 }, kNoEntry },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridEntryAt(c.point, more, 2, 18), c.entry) << c.point.x << "," << c.point.y;
}

TEST(ColorGridSizes, PlacementInTheWorkAreaOfThePickersMonitor)
{
    // The primary monitor less a task bar 40 high, and a second monitor to its right.
    const RECT primary { 0, 0, 1024, 728 };
    const RECT second { 1024, -200, 2304, 824 };
    const struct {
        RECT workArea;
        POINT at;
        RECT placed;
    } cases[] = {
        { primary, { 100, 100 }, { 100, 100, 356, 313 } },
        // Past the right edge: shifted left to end there.
        { primary, { 900, 100 }, { 768, 100, 1024, 313 } },
        // Wider than the work area from the left: starts at its left edge instead.
        { primary, { -50, 100 }, { 0, 100, 256, 313 } },
        // Below the bottom (the task bar's top): above the picker (20 high), so the pop-up ends where the
        // picker begins.
        { primary, { 100, 600 }, { 100, 367, 356, 580 } },
        { primary, { 900, 600 }, { 768, 367, 1024, 580 } },
        // On the second monitor the pop-up stays where it opens, and keeps to that monitor's edges.
        { second, { 1500, -150 }, { 1500, -150, 1756, 63 } },
        { second, { 1000, 100 }, { 1024, 100, 1280, 313 } },
        { second, { 2200, 700 }, { 2048, 467, 2304, 680 } },
    };
    for (const auto& c : cases) {
        const RECT placed = PlacePopup(c.at, 256, 213, c.workArea, 20);
        EXPECT_TRUE(EqualRect(&placed, &c.placed))
            << c.at.x << "," << c.at.y << " -> " << placed.left << "," << placed.top << "," << placed.right << ","
            << placed.bottom;
    }
}
