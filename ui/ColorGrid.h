// The colour pop-up's geometry and navigation, apart from any window: entries are cell indexes 0 to 139
// in grid order, kMoreColorsEntry for the "More Colors..." entry below the grid, kNoEntry for none.
#pragma once

#include "NamedColors.h"

constexpr int kGridColumns = 14;
constexpr int kGridRows = (kNamedColorCount + kGridColumns - 1) / kGridColumns;
constexpr int kNoEntry = -1;
constexpr int kMoreColorsEntry = -2;

enum class GridKey { Up, Down, Left, Right };

// The entry an arrow key moves to from the hot entry.
int NextGridEntry(int hot, GridKey key);

// A cell's rectangle in the pop-up's client area: square cells of side cellSize inside a margin of edge.
RECT GridCellRect(int index, int edge, int cellSize);

// The entry at a client point: "More Colors..." inside its rectangle, else the cell the point falls in,
// else none (a point left of or above the grid is in no cell).
int GridEntryAt(POINT point, const RECT& moreEntry, int edge, int cellSize);

struct PopupLayout {
    RECT rcMoreEntry; // client coordinates
    int nWidth;
    int nHeight;
};

// The grid, then the "More Colors..." entry under it; the label may widen the pop-up.
PopupLayout LayoutPopup(int edge, int cellSize, SIZE label);

// The pop-up's screen rectangle at topLeft, kept inside the work area of the picker's monitor (screen
// coordinates; a second monitor's may start anywhere): shifted left at its right edge (but not past its left
// one), opened above the picker when it would reach below its bottom.
RECT PlacePopup(POINT topLeft, int width, int height, const RECT& workArea, int pickerHeight);
