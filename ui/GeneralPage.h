// The General page: the menu items as a tree under one root node, added, edited, deleted and moved with
// buttons or by drag and drop. The page works on its own copy of the items: m_items goes into the tree
// when the page opens and is rebuilt by OK from the nodes' items, which the page holds in the tree's shape.
#pragma once

#include "model/MenuItem.h"
#include "ui/MenuNodes.h"

#include "platform/win/ImageList.h"
#include "platform/win/PropertySheet.h"
#include "platform/win/TreeCtrl.h"

#include <memory>

class CXmlDocument;

class CGeneralPage : public CPropertyPage {
public:
    CGeneralPage();
    ~CGeneralPage() override;

    // Inserts the item with its whole subtree as the last child of the parent node; returns its node.
    HTREEITEM InsertMenuItem(HTREEITEM parent, const CMenuItem& item);
    // Appends the node's children, with their subtrees, to items, as the tree control shows them: the plain
    // form of what OK collects from the nodes' items, for the tests to compare it with.
    void CollectMenuItems(HTREEITEM node, CMenuItemArray& items);
    // Moves a node with its subtree under the new parent after the place (a sibling, TVI_FIRST or
    // TVI_LAST); with keepFirst, a move under the node's own parent makes it the first child. The moved
    // nodes come out collapsed. Returns the new node, the node itself when it is the new parent, or null
    // when the move is refused (no node, no parent, or a parent inside the node's own subtree).
    HTREEITEM MoveItem(HTREEITEM node, HTREEITEM newParent, HTREEITEM place, BOOL keepFirst);
    void UpdateButtons();
    // The lowest "Item%d" that no node bears, ignoring case.
    CString GetUniqueItemText();

    CXmlDocument* m_pSiteStructure { nullptr };
    CTreeCtrl m_tree;
    CMenuItemArray m_items;
    // The dragged node's picture, while a drag lasts.
    std::unique_ptr<CImageList> m_pDragImage;
    BOOL m_bDragging { FALSE };
    HTREEITEM m_hDragItem { nullptr };
    HTREEITEM m_hDropTarget { nullptr };
    HTREEITEM m_hRoot { nullptr };
    CImageList m_imageList;

    // Called when the sheet's Help button is pressed while this page is open; the sheet's caller gives it
    // the module's help action. The notification then goes on to the standard handling.
    void (*m_pfnHelp)() { nullptr };

    // Escape during a drag ends the drag alone; the sheet would take it for Cancel.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
    void OnMoveOut();
    void OnMoveIn();
    void OnCopyOrPaste() { }
    void OnTreeDoubleClick(NMHDR* header, LRESULT* result);
    void OnTreeKeyDown(NMHDR* header, LRESULT* result);
    void OnTreeCustomDraw(NMHDR* header, LRESULT* result);
    void OnItemExpanding(NMHDR* header, LRESULT* result);
    void OnItemExpanded(NMHDR* header, LRESULT* result);
    void OnDeleteItem(NMHDR* header, LRESULT* result);
    void OnSelChanged(NMHDR* header, LRESULT* result);
    void OnBeginDrag(NMHDR* header, LRESULT* result);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* capture);
    void OnTimer(UINT_PTR id);
    LRESULT OnClearDropHighlight(WPARAM, LPARAM);
    // The sheet moved to a monitor of another resolution: the tree's icons at the new size.
    LRESULT OnDpiChangedAfterParent(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    static constexpr UINT WM_CLEAR_DROP_HIGHLIGHT = WM_APP + 1;
    static constexpr UINT_PTR kDragScrollTimer = 1;

    CMenuItem* ItemOf(HTREEITEM node) const { return reinterpret_cast<CMenuItem*>(m_tree.GetItemData(node)); }
    // A node for the item's own fields (not its sub-items), owning a copy of them.
    HTREEITEM InsertNode(HTREEITEM parent, HTREEITEM after, const CMenuItem& item, UINT state = 0);
    // Inserts a node that owns the node's item; the item is destroyed when the node cannot be made.
    HTREEITEM InsertOwned(HTREEITEM parent, HTREEITEM after, const CString& text, int image, int selectedImage,
        UINT state, std::unique_ptr<CMenuNodes::Node> node);
    // The nodes' expanded state as the tree has it, after the page's own calls that may change it without
    // telling (an expansion, a selection that shows its node, the last child's deletion).
    void SyncExpanded(HTREEITEM node);
    // Selects the node a move gave back, if any.
    void SelectMoved(HTREEITEM node);
    // Ends a drag: the drag image, the capture, the drop highlight and the scrolling at the tree's edge.
    void EndDragging();
    // Follows the dragged node to the point (in the page's coordinates): the drop target under it, and
    // scrolling while it is held in a row's height of the tree's top or bottom edge.
    void TrackDrag(CPoint point);
    // -1 near the tree's top edge, 1 near its bottom edge, 0 elsewhere.
    int DragScrollDirection(CPoint inTree) const;

    // Where the last move of a drag was, in the page's coordinates.
    CPoint m_ptDrag;
    // The items the nodes own, each once, in the tree's shape.
    CMenuNodes m_nodes;
};
