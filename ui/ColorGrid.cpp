#include "ColorGrid.h"

namespace {

bool IsCell(int row, int column)
{
    return row >= 0 && row < kGridRows && column >= 0 && column < kGridColumns
        && row * kGridColumns + column < kNamedColorCount;
}

constexpr int kLastCell = kNamedColorCount - 1;

} // namespace

int NextGridEntry(int hot, GridKey key)
{
    if (hot == kNoEntry)
        return kMoreColorsEntry;
    if (hot == kMoreColorsEntry)
        return key == GridKey::Up || key == GridKey::Left ? kLastCell : 0;
    const int row = hot / kGridColumns;
    const int column = hot % kGridColumns;
    int toRow = row;
    int toColumn = column;
    switch (key) {
    case GridKey::Down:
        ++toRow;
        break;
    case GridKey::Up:
        --toRow;
        break;
    case GridKey::Right:
        if (column < kGridColumns - 1) {
            ++toColumn;
        } else {
            ++toRow;
            toColumn = 0;
        }
        break;
    case GridKey::Left:
        if (column > 0) {
            --toColumn;
        } else {
            --toRow;
            toColumn = kGridColumns - 1;
        }
        break;
    }
    return IsCell(toRow, toColumn) ? toRow * kGridColumns + toColumn : kMoreColorsEntry;
}

RECT GridCellRect(int index, int edge, int cellSize)
{
    const int left = index % kGridColumns * cellSize + edge;
    const int top = index / kGridColumns * cellSize + edge;
    return { left, top, left + cellSize, top + cellSize };
}

int GridEntryAt(POINT point, const RECT& moreEntry, int edge, int cellSize)
{
    if (point.x >= moreEntry.left && point.x < moreEntry.right && point.y >= moreEntry.top
        && point.y < moreEntry.bottom)
        return kMoreColorsEntry;
    // Division truncates toward zero: without this, the pointer just left of or above the grid (on the
    // picker, when the pop-up opens under it) would count as being in the first column or row.
    if (point.x < edge || point.y < edge)
        return kNoEntry;
    const int column = (point.x - edge) / cellSize;
    const int row = (point.y - edge) / cellSize;
    return IsCell(row, column) ? row * kGridColumns + column : kNoEntry;
}

PopupLayout LayoutPopup(int edge, int cellSize, SIZE label)
{
    const int entryHeight = label.cy + 4 * edge + 2;
    int width = kGridColumns * cellSize + 2 * edge;
    const int gridHeight = kGridRows * cellSize + 2 * edge;
    if (label.cx + 2 * edge > width)
        width = label.cx + 2 * edge;
    PopupLayout layout {};
    layout.rcMoreEntry = { edge, gridHeight, width - edge, gridHeight + edge + entryHeight };
    layout.nWidth = width;
    layout.nHeight = gridHeight + 2 * edge + (edge + entryHeight);
    return layout;
}

RECT PlacePopup(POINT topLeft, int width, int height, const RECT& workArea, int pickerHeight)
{
    RECT rect { topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height };
    auto offset = [&rect](int dx, int dy) {
        rect.left += dx;
        rect.right += dx;
        rect.top += dy;
        rect.bottom += dy;
    };
    if (rect.right > workArea.right)
        offset(workArea.right - rect.right, 0);
    if (rect.left < workArea.left)
        offset(workArea.left - rect.left, 0);
    if (rect.bottom > workArea.bottom)
        offset(0, -(height + pickerHeight));
    return rect;
}
