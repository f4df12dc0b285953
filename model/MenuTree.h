// Depth-first pre-order numbering of the menu tree, through which the host reads and rewrites links.
#pragma once

#include "MenuItem.h"

// The number of the item's descendants.
int CountDescendants(const CMenuItem& item);
// The number of all items of a tree.
int CountItems(const CMenuItemArray& items);
// Walks items in pre-order, adding 1 to counter before each; returns the item whose number reaches index.
CMenuItem* FindNumberedItem(CMenuItemArray& items, int index, int& counter);
