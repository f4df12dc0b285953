#include "ui/GeneralPage.h"

#include "ui/HighContrast.h"
#include "ui/MenuItemDlg.h"
#include "ui/TreeIcons.h"

#include "resources/resource.h"

#include "platform/win/DataExchange.h"
#include "platform/win/ExtensionModule.h"

#include <cwchar>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kRootImage = 0;
constexpr int kItemImage = 1;
constexpr UINT kAllStates = 0xFFFF;
// A moved node starts collapsed and unselected.
constexpr UINT kStatesNotMoved = TVIS_SELECTED | TVIS_DROPHILITED | TVIS_EXPANDED | TVIS_EXPANDEDONCE | TVIS_EXPANDPARTIAL;

// The number n when the text is "Item%d" of n, ignoring case as the C runtime's wide comparison does;
// 0 for any other text, and for numbers above limit, which cannot be the lowest free one.
size_t ItemNumber(const CString& text, size_t limit)
{
    constexpr int kWordLength = 4;
    const int length = text.GetLength();
    const wchar_t* chars = AfxW(text.GetString());
    if (length <= kWordLength || _wcsnicmp(chars, L"Item", kWordLength) != 0 || chars[kWordLength] == L'0')
        return 0;
    size_t number = 0;
    for (int i = kWordLength; i < length; ++i) {
        if (chars[i] < L'0' || chars[i] > L'9')
            return 0;
        number = number * 10 + static_cast<size_t>(chars[i] - L'0');
        if (number > limit)
            return 0;
    }
    return number;
}

} // namespace

CGeneralPage::CGeneralPage()
    : CPropertyPage(IDD_GENERAL_PAGE)
{
}

CGeneralPage::~CGeneralPage() = default;

void CGeneralPage::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_MENU_TREE, m_tree); }

BOOL CGeneralPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    LoadTreeIcons(m_imageList, m_tree, { IDI_MENU_TREE, IDI_MENU_ITEM });

    m_hRoot = m_tree.InsertItem(u"Ramulet");
    m_nodes.SetRoot(m_hRoot);
    for (const CMenuItem& item : m_items)
        InsertMenuItem(m_hRoot, item);
    m_tree.Expand(m_hRoot, TVE_EXPAND);
    UpdateButtons();
    return TRUE;
}

HTREEITEM CGeneralPage::InsertOwned(HTREEITEM parent, HTREEITEM after, const CString& text, int image,
    int selectedImage, UINT state, std::unique_ptr<CMenuNodes::Node> owned)
{
    owned->expanded = (state & TVIS_EXPANDED) != 0;
    const HTREEITEM node = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM,
        text, image, selectedImage, state, kAllStates, reinterpret_cast<LPARAM>(&owned->item), parent, after);
    // From here on the node owns its item; the tree reports the node's deletion.
    if (node)
        m_nodes.Add(node, parent, after, std::move(owned));
    return node;
}

HTREEITEM CGeneralPage::InsertNode(HTREEITEM parent, HTREEITEM after, const CMenuItem& item, UINT state)
{
    auto node = std::make_unique<CMenuNodes::Node>();
    node->item.m_strText = item.m_strText;
    node->item.m_strTextCopy = item.m_strTextCopy;
    node->item.m_strURL = item.m_strURL;
    node->item.m_strTarget = item.m_strTarget;
    return InsertOwned(parent, after, item.m_strText, kItemImage, kItemImage, state, std::move(node));
}

void CGeneralPage::SyncExpanded(HTREEITEM node)
{
    if (node && node != m_hRoot)
        m_nodes.SetExpanded(node, (m_tree.GetItemState(node, TVIS_EXPANDED) & TVIS_EXPANDED) != 0);
}

HTREEITEM CGeneralPage::InsertMenuItem(HTREEITEM parent, const CMenuItem& item)
{
    // The expanded state goes in with each node, before its children exist: setting it needs no
    // expansion of its own, and no redrawing while the tree is filled. Depth follows the record, so no
    // recursion either.
    const auto expanded = [](const CMenuItem& source) { return source.m_bExpanded ? UINT(TVIS_EXPANDED) : 0u; };
    const HTREEITEM top = InsertNode(parent, TVI_LAST, item, expanded(item));
    std::vector<std::pair<HTREEITEM, const CMenuItem*>> pending { { top, &item } };
    while (!pending.empty()) {
        const auto [node, source] = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        for (const CMenuItem& child : source->m_SubItems)
            pending.emplace_back(InsertNode(node, TVI_LAST, child, expanded(child)), &child);
    }
    return top;
}

void CGeneralPage::CollectMenuItems(HTREEITEM node, CMenuItemArray& items)
{
    std::vector<std::pair<HTREEITEM, CMenuItemArray*>> pending { { node, &items } };
    std::vector<HTREEITEM> children;
    while (!pending.empty()) {
        const auto [parent, into] = pending.back();
        pending.pop_back();
        children.clear();
        for (HTREEITEM child = m_tree.GetChildItem(parent); child; child = m_tree.GetNextSiblingItem(child)) {
            const CMenuItem* object = ItemOf(child);
            CMenuItem& item = into->emplace_back(object ? *object : CMenuItem());
            item.m_bExpanded = (m_tree.GetItemState(child, TVIS_EXPANDED) & TVIS_EXPANDED) ? 1 : 0;
            children.push_back(child);
        }
        // This array is complete, so the sub-item arrays inside it stay where they are.
        const size_t first = into->size() - children.size();
        for (size_t i = 0; i < children.size(); ++i)
            pending.emplace_back(children[i], &(*into)[first + i].m_SubItems);
    }
}

HTREEITEM CGeneralPage::MoveItem(HTREEITEM node, HTREEITEM newParent, HTREEITEM place, BOOL keepFirst)
{
    if (!node || !newParent)
        return nullptr;
    if (node == newParent)
        return node;
    if (keepFirst && m_tree.GetParentItem(node) == newParent)
        place = TVI_FIRST;
    for (HTREEITEM up = newParent; up; up = m_tree.GetParentItem(up)) {
        if (up == node)
            return nullptr;
    }

    const auto copy = [this](HTREEITEM from, HTREEITEM parent, HTREEITEM after) -> HTREEITEM {
        TVITEMW old {};
        old.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM;
        old.hItem = from;
        old.stateMask = kAllStates;
        if (!m_tree.GetItem(&old))
            return nullptr;
        auto moved = std::make_unique<CMenuNodes::Node>();
        if (const CMenuItem* source = reinterpret_cast<const CMenuItem*>(old.lParam))
            moved->item = *source;
        return InsertOwned(parent, after, m_tree.GetItemText(from), old.iImage, old.iSelectedImage,
            old.state & ~kStatesNotMoved, std::move(moved));
    };

    // The subtree is copied level by level in its order, then the old one goes at once; each deleted
    // node's object is destroyed as the tree reports it.
    const HTREEITEM top = copy(node, newParent, place);
    if (!top)
        return nullptr;
    std::vector<std::pair<HTREEITEM, HTREEITEM>> pending { { node, top } };
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        for (HTREEITEM child = m_tree.GetChildItem(from); child; child = m_tree.GetNextSiblingItem(child)) {
            if (const HTREEITEM moved = copy(child, to, TVI_LAST))
                pending.emplace_back(child, moved);
        }
    }
    const HTREEITEM oldParent = m_tree.GetParentItem(node);
    m_tree.DeleteItem(node);
    SyncExpanded(oldParent);
    return top;
}

void CGeneralPage::UpdateButtons()
{
    const HTREEITEM selected = m_tree.GetSelectedItem();
    // Without a selection the buttons would do nothing.
    const BOOL item = selected && selected != m_hRoot;
    const BOOL hasPrevious = item && m_tree.GetPrevSiblingItem(selected);
    const BOOL hasNext = item && m_tree.GetNextSiblingItem(selected);
    const BOOL nested = item && m_tree.GetParentItem(selected) != m_hRoot;
    // Edit and Delete too: greyed while they have no item to act on.
    const std::pair<int, BOOL> buttons[] = { { IDC_EDIT_ITEM, item }, { IDC_DELETE_ITEM, item },
        { IDC_MOVE_UP, hasPrevious }, { IDC_MOVE_DOWN, hasNext }, { IDC_MOVE_OUT, nested }, { IDC_MOVE_IN, hasPrevious } };
    // A button that a move greys out while it has the focus would keep the focus on a disabled window,
    // where no key reaches anything: the focus goes to the tree, on the moved node, first.
    const HWND focus = ::GetFocus();
    for (const auto& [id, enable] : buttons) {
        if (!enable && focus && focus == ::GetDlgItem(m_hWnd, id))
            GotoDlgCtrl(&m_tree);
    }
    for (const auto& [id, enable] : buttons)
        ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

CString CGeneralPage::GetUniqueItemText()
{
    // One walk over the nodes' items marks the numbers taken (a node's text is its item's); with n items
    // the answer is at most n + 1. The items are walked without the control: some tree controls check
    // every item handle they are given against all their items.
    const size_t limit = m_nodes.size() + 1;
    std::vector<bool> taken(limit + 1, false);
    m_nodes.ForEachItem([&](const CMenuItem& item) { taken[ItemNumber(item.m_strText, limit)] = true; });
    size_t number = 1;
    while (number < limit && taken[number])
        ++number;
    CString text;
    text.Format(u"Item%d", static_cast<int>(number));
    return text;
}

void CGeneralPage::OnAdd()
{
    CMenuItemDlg dialog;
    dialog.m_pSiteStructure = m_pSiteStructure;
    dialog.m_strText = GetUniqueItemText();
    if (dialog.DoModal() != IDOK)
        return;
    const HTREEITEM selected = m_tree.GetSelectedItem();
    const HTREEITEM parent = selected ? selected : m_hRoot;
    CMenuItem item;
    item.m_strText = dialog.m_strText;
    item.m_strTextCopy = dialog.m_strText;
    item.m_strURL = dialog.m_strURL;
    item.m_strTarget = dialog.m_strTarget;
    InsertNode(parent, TVI_LAST, item);
    m_tree.Expand(parent, TVE_EXPAND);
    SyncExpanded(parent);
}

void CGeneralPage::OnEdit()
{
    const HTREEITEM selected = m_tree.GetSelectedItem();
    CMenuItem* object = selected && selected != m_hRoot ? ItemOf(selected) : nullptr;
    if (!object)
        return;
    CMenuItemDlg dialog;
    dialog.m_bAddMode = FALSE;
    dialog.m_pSiteStructure = m_pSiteStructure;
    dialog.m_strText = object->m_strText;
    dialog.m_strURL = object->m_strURL;
    dialog.m_strTarget = object->m_strTarget;
    if (dialog.DoModal() != IDOK)
        return;
    m_tree.SetItemText(selected, dialog.m_strText);
    object->m_strText = dialog.m_strText;
    object->m_strTextCopy = dialog.m_strText;
    object->m_strURL = dialog.m_strURL;
    object->m_strTarget = dialog.m_strTarget;
}

void CGeneralPage::OnDelete()
{
    const HTREEITEM selected = m_tree.GetSelectedItem();
    if (selected && selected != m_hRoot) {
        const HTREEITEM parent = m_tree.GetParentItem(selected);
        m_tree.DeleteItem(selected);
        SyncExpanded(parent);
    }
}

void CGeneralPage::SelectMoved(HTREEITEM node)
{
    if (!node)
        return;
    m_tree.SelectItem(node);
    // Selecting a node opens the nodes above it.
    m_nodes.ForEachParent(node, [this](HTREEITEM up) { SyncExpanded(up); });
}

void CGeneralPage::OnMoveUp()
{
    const HTREEITEM selected = m_tree.GetSelectedItem();
    if (!selected || selected == m_hRoot)
        return;
    HTREEITEM place = TVI_FIRST;
    if (const HTREEITEM previous = m_tree.GetPrevSiblingItem(selected)) {
        if (const HTREEITEM beforePrevious = m_tree.GetPrevSiblingItem(previous))
            place = beforePrevious;
    }
    SelectMoved(MoveItem(selected, m_tree.GetParentItem(selected), place, FALSE));
}

void CGeneralPage::OnMoveDown()
{
    const HTREEITEM selected = m_tree.GetSelectedItem();
    if (!selected || selected == m_hRoot)
        return;
    if (const HTREEITEM next = m_tree.GetNextSiblingItem(selected))
        SelectMoved(MoveItem(selected, m_tree.GetParentItem(next), next, FALSE));
}

void CGeneralPage::OnMoveOut()
{
    const HTREEITEM selected = m_tree.GetSelectedItem();
    if (!selected || selected == m_hRoot)
        return;
    const HTREEITEM parent = m_tree.GetParentItem(selected);
    if (parent && parent != m_hRoot)
        SelectMoved(MoveItem(selected, m_tree.GetParentItem(parent), parent, FALSE));
}

void CGeneralPage::OnMoveIn()
{
    const HTREEITEM selected = m_tree.GetSelectedItem();
    if (!selected || selected == m_hRoot)
        return;
    if (const HTREEITEM previous = m_tree.GetPrevSiblingItem(selected))
        SelectMoved(MoveItem(selected, previous, TVI_LAST, FALSE));
}

void CGeneralPage::OnTreeDoubleClick(NMHDR*, LRESULT* result)
{
    const HTREEITEM selected = m_tree.GetSelectedItem();
    const BOOL item = selected && selected != m_hRoot;
    OnEdit();
    // The double click was an Edit: the tree would fold or unfold the branch besides.
    *result = item ? TRUE : 0;
}

void CGeneralPage::OnTreeKeyDown(NMHDR* header, LRESULT* result)
{
    // The keys a tree's user expects: Delete as the Delete button, F2 as Edit.
    const auto* key = reinterpret_cast<const NMTVKEYDOWN*>(header);
    if (key->wVKey == VK_DELETE)
        OnDelete();
    else if (key->wVKey == VK_F2)
        OnEdit();
    *result = 0;
}

void CGeneralPage::OnTreeCustomDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && (draw->nmcd.uItemState & CDIS_SELECTED)
        && ::GetFocus() != m_tree.m_hWnd) {
        // The tree paints an unfocused selection in the button face colour, which some colour schemes
        // (Wine's "Light": #F5F5F5 on white) make as white as the tree, so that nothing showed which node
        // the buttons act on. It is drawn halfway between the highlight and the window colour instead; under
        // high contrast, whose schemes make the button face the window's colour too, in the highlight pair
        // itself, as a blend of the scheme's colours is one the user did not choose.
        const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
        if (IsHighContrastOn()) {
            draw->clrText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
            draw->clrTextBk = highlight;
            return;
        }
        const COLORREF window = ::GetSysColor(COLOR_WINDOW);
        draw->clrText = ::GetSysColor(COLOR_WINDOWTEXT);
        draw->clrTextBk = RGB((GetRValue(highlight) + GetRValue(window)) / 2, (GetGValue(highlight) + GetGValue(window)) / 2,
            (GetBValue(highlight) + GetBValue(window)) / 2);
    }
}

void CGeneralPage::OnItemExpanding(NMHDR* header, LRESULT* result)
{
    const auto* tree = reinterpret_cast<const NMTREEVIEWW*>(header);
    // The root always shows the top-level items.
    *result = tree->itemNew.hItem == m_hRoot && (tree->action & TVE_COLLAPSE) ? TRUE : FALSE;
}

void CGeneralPage::OnItemExpanded(NMHDR* header, LRESULT* result)
{
    const auto* tree = reinterpret_cast<const NMTREEVIEWW*>(header);
    m_nodes.SetExpanded(tree->itemNew.hItem, (tree->itemNew.state & TVIS_EXPANDED) != 0);
    *result = 0;
}

void CGeneralPage::OnDeleteItem(NMHDR* header, LRESULT* result)
{
    const auto* tree = reinterpret_cast<const NMTREEVIEWW*>(header);
    m_nodes.Remove(tree->itemOld.hItem);
    *result = 0;
}

void CGeneralPage::OnSelChanged(NMHDR*, LRESULT* result)
{
    UpdateButtons();
    *result = 0;
}

void CGeneralPage::OnBeginDrag(NMHDR* header, LRESULT* result)
{
    const auto* tree = reinterpret_cast<const NMTREEVIEWW*>(header);
    *result = 0;
    m_hDragItem = tree->itemNew.hItem;
    m_pDragImage.reset();
    if (!m_hDragItem || m_hDragItem == m_hRoot) {
        // Some tree controls drop-highlight the node a drag begins on once they are told; not the root's.
        PostMessage(WM_CLEAR_DROP_HIGHLIGHT);
        return;
    }
    m_pDragImage.reset(m_tree.CreateDragImage(m_hDragItem));
    // The tree reports the drag point in its own coordinates; the image moves over the whole screen.
    CPoint start(tree->ptDrag);
    m_tree.ClientToScreen(&start);
    if (m_pDragImage) {
        m_pDragImage->BeginDrag(0, CPoint(8, 8));
        CImageList::DragEnter(CWnd::GetDesktopWindow(), start);
    }
    m_bDragging = TRUE;
    m_hDropTarget = nullptr;
    SetCapture();
}

void CGeneralPage::OnMouseMove(UINT flags, CPoint point)
{
    if (m_bDragging)
        TrackDrag(point);
    CPropertyPage::OnMouseMove(flags, point);
}

void CGeneralPage::TrackDrag(CPoint point)
{
    m_ptDrag = point;
    CPoint screen(point);
    ClientToScreen(&screen);
    CImageList::DragMove(screen);
    CImageList::DragShowNolock(FALSE);
    const BOOL overTree = ::WindowFromPoint(screen) == m_tree.m_hWnd;
    // The highlight the tree may have put on the dragged node itself goes too.
    if (!overTree && (m_hDropTarget || m_tree.GetDropHilightItem())) {
        m_tree.SelectDropTarget(nullptr);
        m_hDropTarget = nullptr;
    }
    int scroll = 0;
    if (overTree) {
        CPoint inTree(screen);
        m_tree.ScreenToClient(&inTree);
        m_hDropTarget = m_tree.HitTest(inTree);
        m_tree.SelectDropTarget(m_hDropTarget);
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        scroll = DragScrollDirection(inTree);
    } else {
        ::SetCursor(::LoadCursorW(nullptr, IDC_NO));
    }
    CImageList::DragShowNolock(TRUE);
    // Held at the edge, the tree scrolls on by itself, so that far places of a long menu are reached.
    if (scroll)
        SetTimer(kDragScrollTimer, 100);
    else
        KillTimer(kDragScrollTimer);
}

int CGeneralPage::DragScrollDirection(CPoint inTree) const
{
    CRect client;
    m_tree.GetClientRect(&client);
    const int band = m_tree.GetItemHeight();
    if (!client.PtInRect(inTree) || band <= 0)
        return 0;
    if (inTree.y < client.top + band)
        return -1;
    return inTree.y >= client.bottom - band ? 1 : 0;
}

void CGeneralPage::OnTimer(UINT_PTR id)
{
    if (id != kDragScrollTimer) {
        CPropertyPage::OnTimer(id);
        return;
    }
    CPoint inTree(m_ptDrag);
    ClientToScreen(&inTree);
    m_tree.ScreenToClient(&inTree);
    const int scroll = m_bDragging ? DragScrollDirection(inTree) : 0;
    if (!scroll) {
        KillTimer(kDragScrollTimer);
        return;
    }
    // The image is hidden while the tree draws itself scrolled; the drop target is the node now under it.
    CImageList::DragShowNolock(FALSE);
    m_tree.SendMessage(WM_VSCROLL, scroll < 0 ? SB_LINEUP : SB_LINEDOWN);
    CImageList::DragShowNolock(TRUE);
    TrackDrag(m_ptDrag);
}

void CGeneralPage::EndDragging()
{
    // Cleared first: giving up the capture reports the capture's change to this page.
    m_bDragging = FALSE;
    KillTimer(kDragScrollTimer);
    if (m_pDragImage) {
        CImageList::DragLeave(CWnd::GetDesktopWindow());
        CImageList::EndDrag();
        m_pDragImage.reset();
    }
    ReleaseCapture();
    m_tree.SelectDropTarget(nullptr);
}

BOOL CGeneralPage::PreTranslateMessage(MSG* msg)
{
    if (m_bDragging && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        EndDragging();
        return TRUE;
    }
    return CPropertyPage::PreTranslateMessage(msg);
}

void CGeneralPage::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_bDragging) {
        EndDragging();
        if (m_hDropTarget != m_hDragItem) {
            CPoint screen(point);
            ClientToScreen(&screen);
            if (::WindowFromPoint(screen) == m_tree.m_hWnd)
                SelectMoved(MoveItem(m_hDragItem, m_hDropTarget, TVI_LAST, TRUE));
        }
    }
    CPropertyPage::OnLButtonUp(flags, point);
}

void CGeneralPage::OnCaptureChanged(CWnd* capture)
{
    // Another window took the mouse (a message box, the task switcher): the drag ends without a drop.
    if (m_bDragging && (!capture || capture->m_hWnd != m_hWnd))
        EndDragging();
    CPropertyPage::OnCaptureChanged(capture);
}

LRESULT CGeneralPage::OnDpiChangedAfterParent(WPARAM, LPARAM)
{
    LoadTreeIcons(m_imageList, m_tree, { IDI_MENU_TREE, IDI_MENU_ITEM });
    return Default();
}

LRESULT CGeneralPage::OnClearDropHighlight(WPARAM, LPARAM)
{
    if (!m_bDragging)
        m_tree.SelectDropTarget(nullptr);
    return 0;
}

void CGeneralPage::OnOK()
{
    m_items.clear();
    m_nodes.Collect(m_items);
    CPropertyPage::OnOK();
}

BOOL CGeneralPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code == static_cast<UINT>(PSN_HELP) && header->hwndFrom == ::GetParent(m_hWnd) && m_pfnHelp)
        m_pfnHelp();
    return CPropertyPage::OnNotify(wParam, lParam, result);
}

BEGIN_MESSAGE_MAP(CGeneralPage, CPropertyPage)
ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
ON_BN_CLICKED(IDC_ADD_ITEM, OnAdd)
ON_BN_CLICKED(IDC_EDIT_ITEM, OnEdit)
ON_BN_CLICKED(IDC_DELETE_ITEM, OnDelete)
ON_BN_CLICKED(IDC_MOVE_UP, OnMoveUp)
ON_BN_CLICKED(IDC_MOVE_DOWN, OnMoveDown)
ON_BN_CLICKED(IDC_MOVE_OUT, OnMoveOut)
ON_BN_CLICKED(IDC_MOVE_IN, OnMoveIn)
ON_BN_CLICKED(IDC_COPY_ITEM, OnCopyOrPaste)
ON_BN_CLICKED(IDC_PASTE_ITEM, OnCopyOrPaste)
ON_NOTIFY(NM_DBLCLK, IDC_MENU_TREE, OnTreeDoubleClick)
ON_NOTIFY(TVN_KEYDOWN, IDC_MENU_TREE, OnTreeKeyDown)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_MENU_TREE, OnTreeCustomDraw)
ON_NOTIFY(TVN_ITEMEXPANDINGW, IDC_MENU_TREE, OnItemExpanding)
ON_NOTIFY(TVN_ITEMEXPANDEDW, IDC_MENU_TREE, OnItemExpanded)
ON_NOTIFY(TVN_DELETEITEMW, IDC_MENU_TREE, OnDeleteItem)
ON_NOTIFY(TVN_SELCHANGEDW, IDC_MENU_TREE, OnSelChanged)
ON_NOTIFY(TVN_BEGINDRAGW, IDC_MENU_TREE, OnBeginDrag)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
ON_WM_TIMER()
ON_MESSAGE(WM_CLEAR_DROP_HIGHLIGHT, OnClearDropHighlight)
END_MESSAGE_MAP()
