// The tree of a menu's items under an entry for the top of the menu, from which the editor's dialogs let
// the user choose where items go.
#pragma once

#include "host/tool/RecordTool.h"
#include "platform/win/TreeCtrl.h"

// Fills the empty tree, every entry open and the top of the menu chosen.
void FillOutlineTree(CTreeCtrl& tree, const std::vector<OutlineItem>& outline);
// The number of the chosen item, or kTopOfMenu.
int ChosenOutlineItem(const CTreeCtrl& tree);
