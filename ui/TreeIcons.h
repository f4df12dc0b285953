// The icons of the module's trees (the General page, the Select Page dialog) at the size of the tree's
// resolution, made again when the window moves to a monitor of another resolution.
#pragma once

#include "platform/win/ImageList.h"
#include "platform/win/TreeCtrl.h"

#include <initializer_list>

// The small-icon size Windows uses at a resolution: 16, 20, 24 or 32 pixels for 96, 120, 144 and 192 dots per
// inch, the largest of these that the resolution reaches.
int TreeIconSize(int dpi);

// Fills the list anew with the module's icons at the size for the tree's resolution and gives it to the tree;
// the list it held before goes once the tree has the new one.
void LoadTreeIcons(CImageList& list, CTreeCtrl& tree, std::initializer_list<UINT> icons);
