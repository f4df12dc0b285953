#include "MenuTree.h"

int CountItems(const CMenuItemArray& items)
{
    int count = 0;
    WalkPreorder(items, [&count](const CMenuItem&) {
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
