#include "ui/MenuItemDlg.h"

#include "resources/resource.h"
#include "ui/SelectPageDlg.h"
#include "site/XmlDocument.h"

#include "platform/win/DataExchange.h"

#include <iterator>
#include <vector>

namespace {

// The links the smart-link list's entries stand for, by position.
const char16_t* const kSmartLinks[] = {
    u"smartlink://parent",
    u"smartlink://child",
    u"smartlink://next",
    u"smartlink://previous",
    u"smartlink://back",
    u"smartlink://close",
    u"smartlink://print",
    u"smartlink://reload",
};

// Depth first in document order below start, start itself not examined. The walk runs on each node's own
// child position, one node at a time, so it needs no recursion however deep the site is.
template <typename Match>
CXmlNode* FindBelow(CXmlNode* start, Match match)
{
    std::vector<CXmlNode*> open { start };
    CXmlNode* child = start->GetFirstChild();
    while (!open.empty()) {
        if (!child) {
            open.pop_back();
            child = open.empty() ? nullptr : open.back()->GetNextChild();
            continue;
        }
        if (match(*child))
            return child;
        open.push_back(child);
        child = child->GetFirstChild();
    }
    return nullptr;
}

// Sets a flag for the length of a data exchange, nested exchanges included.
class ExchangeScope {
public:
    explicit ExchangeScope(BOOL& flag)
        : m_flag(flag)
        , m_was(flag)
    {
        m_flag = TRUE;
    }
    ~ExchangeScope() { m_flag = m_was; }

private:
    BOOL& m_flag;
    BOOL m_was;
};

} // namespace

CMenuItemDlg::CMenuItemDlg(CWnd* parent)
    : CDialog(IDD_MENU_ITEM, parent)
{
}

CMenuItemDlg::~CMenuItemDlg() = default;

void CMenuItemDlg::DoDataExchange(CDataExchange* dx)
{
    const ExchangeScope scope(m_bExchanging);
    DDX_Control(dx, IDC_ITEM_BOOKMARK, m_bookmarkCombo);
    DDX_Text(dx, IDC_ITEM_TEXT, m_strText);
    DDX_Text(dx, IDC_ITEM_PAGE, m_strPage);
    DDX_CBString(dx, IDC_ITEM_VALUE, m_strTarget);
    DDX_Text(dx, IDC_ITEM_URL, m_strURL);
    DDX_CBIndex(dx, IDC_ITEM_LINK_TYPE, m_nLinkType);
    DDX_Control(dx, IDC_ITEM_URL, m_urlCombo);
    DDX_Control(dx, IDC_ITEM_TARGET, m_targetCombo);
    DDX_CBIndex(dx, IDC_ITEM_TARGET, m_nTargetChoice);
    DDX_Text(dx, IDC_ITEM_FILE_NAME, m_strFileName);
    DDX_CBIndex(dx, IDC_ITEM_SMART_LINK, m_nSmartLink);
}

BOOL CMenuItemDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_urlCombo.LoadHistory(u"URL_History");
    m_pCurrentPage = FindCurrentPage(nullptr);
    FillBookmarks(m_pCurrentPage);

    if (m_strTarget.IsEmpty() || m_strTarget.CompareNoCase(u"_self") == 0)
        m_nTargetChoice = kSameWindow;
    else if (m_strTarget.CompareNoCase(u"_blank") == 0)
        m_nTargetChoice = kNewWindow;
    else
        m_nTargetChoice = kOtherFrame;
    m_targetCombo.SetCurSel(m_nTargetChoice);

    ShowControl(IDC_ITEM_BROWSE, FALSE);
    ShowControl(IDC_ITEM_FILE_NAME, FALSE);
    const int colon = m_strURL.Find(u':');
    if (colon >= 0) {
        CString scheme = m_strURL.Left(colon);
        ShowLinkWithScheme(scheme.MakeLower());
    } else {
        ShowLinkWithoutScheme();
    }
    if (m_strURL.IsEmpty()) {
        SelectLinkType(kNoLink);
        OnLinkTypeChange();
    }
    EnableValueBox();
    if (!m_bAddMode)
        SetWindowText(u"Edit Menu Item");
    UpdateOkButton();
    return TRUE;
}

void CMenuItemDlg::ShowLinkWithScheme(const CString& scheme)
{
    EnableControl(IDC_ITEM_BOOKMARK, FALSE);
    if (scheme == u"mailto") {
        ShowKeptLink(u"E-mail Address");
        SetLabel(u"T&o:");
        EnableControl(IDC_ITEM_TARGET, FALSE);
        EnableControl(IDC_ITEM_VALUE, FALSE);
    } else if (scheme == u"file") {
        ShowKeptLink(u"File");
        SetLabel(u"Filename:");
        ShowControl(IDC_ITEM_URL, FALSE);
        ShowControl(IDC_ITEM_FILE_NAME, TRUE);
        ShowControl(IDC_ITEM_BROWSE, TRUE);
        // The file name is never read back into the link and "&Browse..." has no action: the name is shown
        // read-only and the button greyed, rather than taking edits that OK would drop without a word.
        ::SendDlgItemMessageW(m_hWnd, IDC_ITEM_FILE_NAME, EM_SETREADONLY, TRUE, 0);
        EnableControl(IDC_ITEM_BROWSE, FALSE);
        const int path = m_strURL.Find(u"file://");
        if (path >= 0)
            m_strFileName = m_strURL.Mid(path + 7);
        SetDlgItemText(IDC_ITEM_FILE_NAME, m_strFileName);
    } else if (scheme == u"smartlink") {
        ShowKeptLink(u"Smart Link");
        SetLabel(u"Type:");
        ShowControl(IDC_ITEM_URL, FALSE);
        for (int i = 0; i < static_cast<int>(std::size(kSmartLinks)); ++i) {
            if (m_strURL == kSmartLinks[i]) {
                m_nSmartLink = i;
                break;
            }
        }
        ::SendDlgItemMessageW(m_hWnd, IDC_ITEM_SMART_LINK, CB_SETCURSEL, static_cast<WPARAM>(m_nSmartLink), 0);
    } else {
        SelectLinkType(kWebSite);
        SetLabel(u"&URL:");
    }
}

void CMenuItemDlg::ShowLinkWithoutScheme()
{
    SetLabel(u"&Page:");
    m_strPage = kNoPageChosen;
    SetDlgItemText(IDC_ITEM_PAGE, m_strPage);
    // A link "&Select..." made is the page's url as the site gives it, with or without "./": it opens as
    // that page. Other links with "./" name a page by its file name.
    CXmlNode* page = FindPageByUrl(m_strURL);
    CString name = page ? page->GetAttribute(u"name") : CString();
    if (!page && m_strURL.Find(u"./") >= 0) {
        name = m_strURL.Mid(m_strURL.ReverseFind(u'/') + 1);
        const int dot = name.ReverseFind(u'.');
        if (dot >= 0)
            name = name.Left(dot);
        page = FindPageByName(name, nullptr);
    }
    if (page) {
        SelectLinkType(kInternalPage);
        EnableControl(IDC_ITEM_TARGET, TRUE);
        EnableControl(IDC_ITEM_VALUE, TRUE);
        EnableControl(IDC_ITEM_BOOKMARK, TRUE);
        ShowPageRow(TRUE);
        m_strPage = name;
        SetDlgItemText(IDC_ITEM_PAGE, m_strPage);
        FillBookmarks(page);
    }
    const int hash = m_strURL.Find(u'#');
    if (hash >= 0) {
        const CString bookmark = m_strURL.Mid(hash + 1);
        int found = -1;
        for (int i = 0; i < m_bookmarkCombo.GetCount() && found < 0; ++i) {
            CString entry;
            m_bookmarkCombo.GetLBText(i, entry);
            if (entry.CompareNoCase(bookmark) == 0)
                found = i;
        }
        const BOOL internal = found >= 0;
        m_bookmarkCombo.SetCurSel(found);
        SelectLinkType(internal ? kInternalPage : kWebSite);
        EnableControl(IDC_ITEM_TARGET, TRUE);
        EnableControl(IDC_ITEM_VALUE, TRUE);
        EnableControl(IDC_ITEM_BOOKMARK, internal);
        ShowPageRow(internal);
        if (!internal)
            SetLabel(u"&URL:");
    } else if (!page) {
        SetLabel(u"&URL:");
    }
}

void CMenuItemDlg::OnLinkTypeChange() { ApplyLinkType(TRUE); }

void CMenuItemDlg::ApplyLinkType(BOOL moveFocus)
{
    UpdateData(TRUE);
    if (m_nLinkType != kWebSite && m_nLinkType != kInternalPage && m_nLinkType != kNoLink)
        return;
    m_nAppliedLinkType = m_nLinkType;
    const BOOL linked = m_nLinkType != kNoLink;
    const BOOL internal = m_nLinkType == kInternalPage;
    EnableControl(IDC_ITEM_TARGET, linked);
    EnableControl(IDC_ITEM_VALUE, linked);
    EnableControl(IDC_ITEM_BOOKMARK, internal);
    ShowControl(IDC_ITEM_BROWSE, FALSE);
    ShowControl(IDC_ITEM_FILE_NAME, FALSE);
    ShowControl(IDC_ITEM_SMART_LINK, FALSE);
    if (linked) {
        ShowPageRow(internal);
        EnableControl(IDC_ITEM_URL, TRUE);
        SelectBlankBookmark();
    } else {
        ShowControl(IDC_ITEM_SELECT_PAGE, FALSE);
        ShowControl(IDC_ITEM_PAGE, FALSE);
        EnableControl(IDC_ITEM_URL, FALSE);
    }
    SetLabel(internal ? u"&Page:" : u"&URL:");
    if (internal) {
        m_strURL.Empty();
        m_strPage = kNoPageChosen;
    } else if (!linked) {
        m_strURL.Empty();
        m_strTarget.Empty();
        m_nTargetChoice = kSameWindow;
    }
    RemoveKeptLink();

    if (moveFocus)
        FocusLinkRow();
    UpdateData(FALSE);
    EnableValueBox();
}

void CMenuItemDlg::FocusLinkRow()
{
    if (m_nAppliedLinkType == kInternalPage) {
        GotoDlgCtrl(GetDlgItem(HasSitePages() ? IDC_ITEM_SELECT_PAGE : IDC_ITEM_PAGE));
    } else {
        COMBOBOXINFO info {};
        info.cbSize = sizeof(info);
        if (::GetComboBoxInfo(m_urlCombo.m_hWnd, &info) && info.hwndItem)
            ::SetFocus(info.hwndItem);
    }
}

// The arrow keys on the closed list, and the pointer over the open one, show the entries one by one; an
// entry is chosen when the list closes, when the focus leaves it, or by OK, so that walking past
// "Internal Web Page" neither empties the address nor takes the focus away from the list.
void CMenuItemDlg::OnLinkTypeSelChange()
{
    const HWND list = ::GetDlgItem(m_hWnd, IDC_ITEM_LINK_TYPE);
    if (::GetFocus() != list && !::SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0))
        OnLinkTypeChange();
}

// Posted: the list reports the final selection of a click after it has closed.
void CMenuItemDlg::OnLinkTypeCloseUp() { PostMessage(WM_PICK_LINK_TYPE, TRUE); }

void CMenuItemDlg::OnLinkTypeKillFocus() { PostMessage(WM_PICK_LINK_TYPE, FALSE); }

LRESULT CMenuItemDlg::OnPickLinkType(WPARAM moveFocus, LPARAM)
{
    PickShownLinkType(static_cast<BOOL>(moveFocus));
    // Tab may have gone on to a control that the chosen entry hides or disables.
    const HWND focus = ::GetFocus();
    if (!moveFocus && (!focus || !::IsWindowVisible(focus) || !::IsWindowEnabled(focus)))
        FocusLinkRow();
    return 0;
}

void CMenuItemDlg::PickShownLinkType(BOOL moveFocus)
{
    const int shown = static_cast<int>(::SendDlgItemMessageW(m_hWnd, IDC_ITEM_LINK_TYPE, CB_GETCURSEL, 0, 0));
    if (shown != m_nAppliedLinkType)
        ApplyLinkType(moveFocus);
}

void CMenuItemDlg::OnTargetChange()
{
    UpdateData(TRUE);
    if (m_nTargetChoice == kSameWindow)
        m_strTarget = u"_self";
    else if (m_nTargetChoice == kNewWindow)
        m_strTarget = u"_blank";
    else
        m_strTarget.Empty();
    EnableValueBox();
    UpdateData(FALSE);
}

void CMenuItemDlg::OnSelectPage()
{
    UpdateData(TRUE);
    CSelectPageDlg select(this);
    select.m_pSiteStructure = m_pSiteStructure;
    select.m_strSelectedName = m_strPage;
    if (select.DoModal() != IDOK)
        return;
    if (CXmlNode* page = select.m_pSelectedNode) {
        m_strPage = page->GetAttribute(u"name");
        m_strURL = page->GetAttribute(u"url");
        FillBookmarks(page);
    }
    m_nLinkType = kInternalPage;
    SelectBlankBookmark();
    UpdateData(FALSE);
}

void CMenuItemDlg::OnBookmarkChange()
{
    const int selected = m_bookmarkCombo.GetCurSel();
    if (selected < 0)
        return;
    UpdateData(TRUE);
    CString bookmark;
    m_bookmarkCombo.GetLBText(selected, bookmark);
    const int hash = m_strURL.Find(u'#');
    if (bookmark.IsEmpty()) {
        if (hash >= 0)
            m_strURL = m_strURL.Left(hash);
    } else if (m_nLinkType == kInternalPage) {
        m_strURL = (hash >= 0 ? m_strURL.Left(hash) : m_strURL) + u"#" + bookmark;
    }
    UpdateData(FALSE);
}

void CMenuItemDlg::UpdateOkButton()
{
    if (m_bExchanging)
        return;
    UpdateData(TRUE);
    EnableControl(IDOK, !m_strText.IsEmpty());
}

void CMenuItemDlg::OnOK()
{
    PickShownLinkType(FALSE);
    // A page of the site is no address the user typed, whatever its form; the history leaves out the
    // rest of what is not a web address.
    if (m_nAppliedLinkType != kInternalPage)
        m_urlCombo.AddEntry();
    CDialog::OnOK();
}

CXmlNode* CMenuItemDlg::FindPageByUrl(const CString& link)
{
    const int hash = link.Find(u'#');
    const CString url = hash >= 0 ? link.Left(hash) : link;
    if (url.IsEmpty() || !m_pSiteStructure)
        return nullptr;
    return FindBelow(&m_pSiteStructure->m_Root, [&url](const CXmlNode& node) {
        return node.m_strName.CompareNoCase(u"page") == 0 && node.AttributeView(u"url") == url.View();
    });
}

BOOL CMenuItemDlg::PreTranslateMessage(MSG* msg)
{
    const HWND list = ::GetDlgItem(m_hWnd, IDC_ITEM_LINK_TYPE);
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && list && ::GetFocus() == list
        && !::SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0))
        PickShownLinkType(FALSE);
    return CDialog::PreTranslateMessage(msg);
}

CXmlNode* CMenuItemDlg::FindCurrentPage(CXmlNode* start)
{
    if (!start && !m_pSiteStructure)
        return nullptr;
    return FindBelow(start ? start : &m_pSiteStructure->m_Root,
        [](const CXmlNode& node) { return CompareNoCase(node.AttributeView(u"current_page"), u"true") == 0; });
}

CXmlNode* CMenuItemDlg::FindPageByName(const CString& name, CXmlNode* start)
{
    if (!start && !m_pSiteStructure)
        return nullptr;
    return FindBelow(start ? start : &m_pSiteStructure->m_Root,
        [&name](const CXmlNode& node) { return CompareNoCase(node.AttributeView(u"name"), name) == 0; });
}

void CMenuItemDlg::FillBookmarks(CXmlNode* page)
{
    if (!page)
        page = m_pCurrentPage;
    if (!page)
        return;
    m_bookmarkCombo.ResetContent();
    m_bookmarkCombo.AddString(u"");
    for (CXmlNode* child = page->GetFirstChild(); child; child = page->GetNextChild()) {
        if (child->m_strName.CompareNoCase(u"bookmark") == 0)
            m_bookmarkCombo.AddString(child->GetAttribute(u"name"));
    }
}

void CMenuItemDlg::ShowPageRow(BOOL page)
{
    ShowControl(IDC_ITEM_SELECT_PAGE, page);
    ShowControl(IDC_ITEM_PAGE, page);
    ShowControl(IDC_ITEM_URL, !page);
    // A site without pages (or none given) has nothing to select: the Select Page dialog would show an empty tree.
    EnableControl(IDC_ITEM_SELECT_PAGE, HasSitePages());
}

BOOL CMenuItemDlg::HasSitePages() const
{
    return m_pSiteStructure
        && FindBelow(&m_pSiteStructure->m_Root, [](const CXmlNode& node) { return node.m_strName.CompareNoCase(u"page") == 0; });
}

void CMenuItemDlg::SelectLinkType(int type)
{
    m_nLinkType = type;
    m_nAppliedLinkType = type;
    ::SendDlgItemMessageW(m_hWnd, IDC_ITEM_LINK_TYPE, CB_SETCURSEL, static_cast<WPARAM>(type), 0);
}

void CMenuItemDlg::ShowKeptLink(const char16_t* entry)
{
    ::SendDlgItemMessageW(m_hWnd, IDC_ITEM_LINK_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    SelectLinkType(kKeptLink);
}

void CMenuItemDlg::RemoveKeptLink()
{
    ::SendDlgItemMessageW(m_hWnd, IDC_ITEM_LINK_TYPE, CB_DELETESTRING, kKeptLink, 0);
}

void CMenuItemDlg::SelectBlankBookmark()
{
    // The list sorts, so a filled list has the blank entry first; an empty one selects nothing.
    m_bookmarkCombo.SetCurSel(m_bookmarkCombo.GetCount() > 0 && m_bookmarkCombo.GetLBTextLen(0) == 0 ? 0 : -1);
}

void CMenuItemDlg::EnableValueBox() { EnableControl(IDC_ITEM_VALUE, m_nTargetChoice == kOtherFrame); }

void CMenuItemDlg::EnableControl(int id, BOOL enable) { ::EnableWindow(::GetDlgItem(m_hWnd, id), enable); }

void CMenuItemDlg::ShowControl(int id, BOOL show) { ::ShowWindow(::GetDlgItem(m_hWnd, id), show ? SW_SHOW : SW_HIDE); }

void CMenuItemDlg::SetLabel(const char16_t* text) { SetDlgItemText(IDC_ITEM_LINK_LABEL, text); }

BEGIN_MESSAGE_MAP(CMenuItemDlg, CDialog)
ON_EN_CHANGE(IDC_ITEM_TEXT, UpdateOkButton)
ON_CBN_SELCHANGE(IDC_ITEM_LINK_TYPE, OnLinkTypeSelChange)
ON_CBN_CLOSEUP(IDC_ITEM_LINK_TYPE, OnLinkTypeCloseUp)
ON_CBN_KILLFOCUS(IDC_ITEM_LINK_TYPE, OnLinkTypeKillFocus)
ON_MESSAGE(WM_PICK_LINK_TYPE, OnPickLinkType)
ON_BN_CLICKED(IDC_ITEM_SELECT_PAGE, OnSelectPage)
ON_CBN_SELCHANGE(IDC_ITEM_TARGET, OnTargetChange)
ON_CBN_SELCHANGE(IDC_ITEM_BOOKMARK, OnBookmarkChange)
END_MESSAGE_MAP()
