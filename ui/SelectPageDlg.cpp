#include "SelectPageDlg.h"

#include "resources/resource.h"
#include "site/XmlDocument.h"

#include "platform/win/DataExchange.h"
#include "platform/win/ExtensionModule.h"
#include "platform/win/WinApp.h"
#include "ui/TreeIcons.h"

#include <utility>
#include <vector>

namespace {

constexpr const char16_t* kSettings = u"Settings";
constexpr const char16_t* kLastExpanded = u"LastExpanded";

enum SiteImage { kImageSite = 0, kImagePage = 1, kImageFolder = 2 };

const SIZING_MAP_ENTRY kResizeMap[] = {
    { IDC_SITE_TREE, kSizeRight | kSizeBottom },
    { IDOK, kMoveRight | kMoveBottom },
    { IDCANCEL, kMoveRight | kMoveBottom },
    { -1, 0 },
};

HICON LoadSmallIcon(HINSTANCE module, UINT id)
{
    return static_cast<HICON>(::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
}

} // namespace

BEGIN_MESSAGE_MAP(CSelectPageDlg, CSizingDialog)
ON_NOTIFY(TVN_SELCHANGEDW, IDC_SITE_TREE, OnSelChanged)
ON_NOTIFY(NM_DBLCLK, IDC_SITE_TREE, OnDoubleClick)
ON_NOTIFY(TVN_ITEMEXPANDEDW, IDC_SITE_TREE, OnItemExpanded)
ON_MESSAGE(WM_DPICHANGED, OnDpiChanged)
END_MESSAGE_MAP()

LRESULT CSelectPageDlg::OnDpiChanged(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    LoadTreeIcons(m_imageList, m_tree, { IDI_WEB_SITE, IDI_WEB_PAGE, IDI_FOLDER });
    return result;
}

CSelectPageDlg::CSelectPageDlg(CWnd* parent)
    : CSizingDialog(IDD_SELECT_PAGE, parent)
    , m_hIcon(LoadSmallIcon(AfxFindResourceHandle(MAKEINTRESOURCEW(IDI_WEB_SITE), RT_GROUP_ICON), IDI_WEB_SITE))
{
}

// The window is gone by now: DoModal destroys it before it returns.
CSelectPageDlg::~CSelectPageDlg()
{
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
}

const SIZING_MAP_ENTRY* CSelectPageDlg::GetResizeMap() const { return kResizeMap; }

void CSelectPageDlg::DoDataExchange(CDataExchange* dx)
{
    CSizingDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SITE_TREE, m_tree);
}

BOOL CSelectPageDlg::OnInitDialog()
{
    CSizingDialog::OnInitDialog();
    InitResizing(TRUE, TRUE, WS_CLIPCHILDREN | WS_THICKFRAME);
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    LoadTreeIcons(m_imageList, m_tree, { IDI_WEB_SITE, IDI_WEB_PAGE, IDI_FOLDER });

    m_hRoot = m_tree.InsertItem(u"Web Site", kImageSite, kImageSite);
    if (m_pSiteStructure)
        AddSiteNodes(&m_pSiteStructure->m_Root, m_hRoot);
    m_tree.Expand(m_hRoot, TVE_EXPAND);

    if (!m_strSelectedName.IsEmpty() && m_strSelectedName != kNoPageChosen) {
        if (const HTREEITEM item = FindItemByText(m_strSelectedName))
            m_tree.SelectItem(item);
    } else {
        const CWinApp* app = AfxGetApp();
        const CString last = app ? app->GetProfileString(kSettings, kLastExpanded, u"") : CString();
        if (const HTREEITEM item = FindItemByText(last)) {
            m_tree.EnsureVisible(item);
            m_tree.Expand(item, TVE_EXPAND);
        }
    }
    UpdateOkButton(m_tree.GetSelectedItem());
    return TRUE;
}

// Walks with an explicit stack: the depth of the site text is the host's.
void CSelectPageDlg::AddSiteNodes(CXmlNode* node, HTREEITEM parent)
{
    std::vector<std::pair<CXmlNode*, HTREEITEM>> pending { { node, parent } };
    while (!pending.empty()) {
        auto [element, item] = pending.back();
        pending.pop_back();
        // Children are taken in document order, then pushed in reverse so they are visited in order.
        std::vector<std::pair<CXmlNode*, HTREEITEM>> children;
        for (CXmlNode* child = element->GetFirstChild(); child; child = element->GetNextChild()) {
            child->m_strName.MakeLower();
            const bool folder = child->m_strName == u"folder";
            if (!folder && child->m_strName != u"page")
                continue;
            const int image = folder ? kImageFolder : kImagePage;
            const HTREEITEM added = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                child->GetAttribute(u"name").GetString(), image, image, 0, 0, reinterpret_cast<LPARAM>(child), item,
                TVI_LAST);
            children.emplace_back(child, added);
        }
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

HTREEITEM CSelectPageDlg::FindItemByText(const CString& text) const
{
    if (text.IsEmpty())
        return nullptr;
    HTREEITEM item = m_tree.GetRootItem();
    while (item) {
        if (m_tree.GetItemText(item).CompareNoCase(text.GetString()) == 0)
            return item;
        if (const HTREEITEM child = m_tree.GetChildItem(item)) {
            item = child;
            continue;
        }
        HTREEITEM next = m_tree.GetNextSiblingItem(item);
        while (!next && (item = m_tree.GetParentItem(item)))
            next = m_tree.GetNextSiblingItem(item);
        item = next;
    }
    return nullptr;
}

bool CSelectPageDlg::IsFolder(const CXmlNode* node) const { return node->m_strName.CompareNoCase(u"folder") == 0; }

void CSelectPageDlg::UpdateOkButton(HTREEITEM item)
{
    // An OK that does nothing (nothing chosen yet, the root) is greyed, as it is on a folder.
    const auto* node = item ? reinterpret_cast<const CXmlNode*>(m_tree.GetItemData(item)) : nullptr;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), node && (m_bAllowFolders || !IsFolder(node)));
}

void CSelectPageDlg::OnSelChanged(NMHDR* header, LRESULT* result)
{
    UpdateOkButton(reinterpret_cast<const NMTREEVIEWW*>(header)->itemNew.hItem);
    *result = 0;
}

void CSelectPageDlg::OnOK()
{
    const HTREEITEM item = m_tree.GetSelectedItem();
    if (!item || item == m_hRoot)
        return;
    m_pSelectedNode = reinterpret_cast<CXmlNode*>(m_tree.GetItemData(item));
    if (m_pSelectedNode && (m_bAllowFolders || !IsFolder(m_pSelectedNode)))
        CSizingDialog::OnOK();
}

void CSelectPageDlg::OnDoubleClick(NMHDR*, LRESULT* result)
{
    OnOK();
    // Zero lets the tree expand or collapse the item as it does by itself.
    *result = 0;
}

void CSelectPageDlg::OnItemExpanded(NMHDR* header, LRESULT* result)
{
    const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
    // An expansion by the keys or a click reports the item's other states too (selected, expanded once):
    // the expanded state is what counts.
    if (change->itemNew.hItem != m_hRoot && (change->action & TVE_EXPAND) && (change->itemNew.state & TVIS_EXPANDED)) {
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileString(kSettings, kLastExpanded, m_tree.GetItemText(change->itemNew.hItem).GetString());
    }
    *result = 0;
}
