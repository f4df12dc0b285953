#include "MenuTree.h"

namespace {

// Pre-order walk with an explicit stack; visit returns true to stop.
template <typename Visit>
CMenuItem* WalkPreorder(CMenuItemArray& items, Visit visit)
{
    struct Frame {
        CMenuItemArray* items;
        size_t next;
    };
    std::vector<Frame> stack { { &items, 0 } };
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.items->size()) {
            stack.pop_back();
            continue;
        }
        CMenuItem& item = (*frame.items)[frame.next++];
        if (visit(item))
            return &item;
        if (!item.m_SubItems.empty())
            stack.push_back({ &item.m_SubItems, 0 });
    }
    return nullptr;
}

} // namespace

int CountItems(const CMenuItemArray& items)
{
    int count = 0;
    WalkPreorder(const_cast<CMenuItemArray&>(items), [&count](CMenuItem&) {
        ++count;
        return false;
    });
    return count;
}

int CountDescendants(const CMenuItem& item) { return CountItems(item.m_SubItems); }

CMenuItem* FindNumberedItem(CMenuItemArray& items, int index, int& counter)
{
    return WalkPreorder(items, [&](CMenuItem&) { return ++counter == index; });
}
