// Depth-first pre-order numbering of the menu tree, through which the host reads and rewrites links.
#pragma once

#include "MenuItem.h"

#include <cstdint>
#include <vector>

// Visits items in pre-order with an explicit stack (depth follows the input); visit returns true to stop.
template <typename Array, typename Visit>
auto WalkPreorder(Array& items, Visit visit) -> decltype(&items[0])
{
    struct Frame {
        Array* items;
        size_t next;
    };
    std::vector<Frame> stack { { &items, 0 } };
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.items->size()) {
            stack.pop_back();
            continue;
        }
        auto& item = (*frame.items)[frame.next++];
        if (visit(item))
            return &item;
        if (!item.m_SubItems.empty())
            stack.push_back({ &item.m_SubItems, 0 });
    }
    return nullptr;
}

// The number of the item's descendants.
int CountDescendants(const CMenuItem& item);
// The number of all items of a tree.
int CountItems(const CMenuItemArray& items);
// Walks items in pre-order, adding 1 to counter before each; returns the item whose number reaches index.
CMenuItem* FindNumberedItem(CMenuItemArray& items, int index, int& counter);

// The items of a tree by number, so that the host's walk over all links (GetURLCount, then GetURL or SetURL
// for each number) costs one walk instead of one per number. Built when first asked and built again when
// any item array changed shape since (CMenuItemArray::Changes); a changed link or text leaves it standing.
class CMenuNumbering {
public:
    int Count(CMenuItemArray& items);
    // The item with that number, or null.
    CMenuItem* Find(CMenuItemArray& items, int index);

private:
    void Update(CMenuItemArray& items);

    std::vector<CMenuItem*> m_Items;
    const CMenuItemArray* m_pTop { nullptr };
    std::uint64_t m_nChanges { 0 };
};
