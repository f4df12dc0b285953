/*
 * Counts and numbers menu items by pre-order walks, and keeps the last walk's item pointers until
 * an item array changes shape or another top array is passed.
 */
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
    // With counter at -1 on entry the first item is number 0, as in CMenuNumbering::Find.
    return WalkPreorder(items, [&](CMenuItem&) { return ++counter == index; });
}

void CMenuNumbering::Update(CMenuItemArray& items)
{
    // Taken before the walk: asking also makes the next change count, so a later change of shape
    // leads to a rebuild.
    const std::uint64_t changes = CMenuItemArray::Changes();
    if (m_pTop == &items && m_nChanges == changes)
        return;
    m_Items.clear();
    WalkPreorder(items, [this](CMenuItem& item) {
        m_Items.push_back(&item);
        return false;
    });
    // Memory for a tree that shrank goes back.
    if (m_Items.capacity() > 2 * m_Items.size() + 64)
        m_Items.shrink_to_fit();
    m_pTop = &items;
    m_nChanges = changes;
}

int CMenuNumbering::Count(CMenuItemArray& items)
{
    Update(items);
    return static_cast<int>(m_Items.size());
}

CMenuItem* CMenuNumbering::Find(CMenuItemArray& items, int index)
{
    Update(items);
    return index >= 0 && static_cast<size_t>(index) < m_Items.size() ? m_Items[index] : nullptr;
}
