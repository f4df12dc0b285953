#include "host/editor/OutlineTree.h"

void FillOutlineTree(CTreeCtrl& tree, const std::vector<OutlineItem>& outline)
{
    // Each entry's data is its item's number plus one; the top of the menu is 0. The items come depth first,
    // so the parents of the next one are the last entry of each shallower depth.
    const HTREEITEM top = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, u"Top of the menu", 0, 0, 0, 0, 0, TVI_ROOT, TVI_LAST);
    std::vector<HTREEITEM> parents { top };
    std::vector<HTREEITEM> entries { top };
    for (size_t i = 0; i < outline.size(); ++i) {
        const size_t depth = static_cast<size_t>(outline[i].depth);
        parents.resize(depth + 1);
        const HTREEITEM entry = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, outline[i].text, 0, 0, 0, 0,
            static_cast<LPARAM>(i + 1), parents[depth], TVI_LAST);
        parents.push_back(entry);
        entries.push_back(entry);
    }
    // All open, so that every item can be seen without a click; an entry without children stays as it is.
    for (const HTREEITEM entry : entries)
        tree.Expand(entry, TVE_EXPAND);
    tree.SelectItem(top);
    tree.EnsureVisible(top);
}

int ChosenOutlineItem(const CTreeCtrl& tree)
{
    const HTREEITEM chosen = tree.GetSelectedItem();
    return chosen ? static_cast<int>(tree.GetItemData(chosen)) - 1 : kTopOfMenu;
}
