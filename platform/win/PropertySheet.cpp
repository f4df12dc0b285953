#include "PropertySheet.h"

#include "CentreOnOwner.h"
#include "ExtensionModule.h"
#include "platform/win/WideText.h"

namespace {

// The page's window is bound to its object on WM_INITDIALOG, whose parameter is the page's sheet entry.
INT_PTR CALLBACK PageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* page = reinterpret_cast<CPropertyPage*>(reinterpret_cast<const PROPSHEETPAGEW*>(lParam)->lParam);
    return CDialog::BindInitDialog(page, hWnd, wParam, lParam);
}

CString LoadCaption(UINT id)
{
    if (!id)
        return {};
    // String IDs live in blocks of sixteen.
    const LPCWSTR block = MAKEINTRESOURCEW(id / 16 + 1);
    const HINSTANCE module = AfxFindResourceHandle(block, RT_STRING);
    const wchar_t* text = nullptr;
    // With no room given, LoadString hands back where the resource's own text is.
    const int length = ::LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? CString(AfxU(text), length) : CString();
}

} // namespace

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId)
    : CDialog(templateId)
    , m_strCaption(LoadCaption(captionId))
{
    m_psp.dwSize = sizeof(m_psp);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->hwndFrom != ::GetParent(m_hWnd) || !m_pSheet)
        return CDialog::OnNotify(wParam, lParam, result);
    switch (header->code) {
    case PSN_SETACTIVE:
        *result = OnSetActive() ? 0 : -1;
        return TRUE;
    case PSN_KILLACTIVE:
        // Nonzero keeps the sheet on this page.
        *result = !OnKillActive();
        return TRUE;
    case PSN_APPLY:
        if (OnApply()) {
            m_pSheet->m_nModalResult = IDOK;
            *result = PSNRET_NOERROR;
        } else {
            *result = PSNRET_INVALID_NOCHANGEPAGE;
        }
        return TRUE;
    case PSN_RESET:
        m_pSheet->m_nModalResult = IDCANCEL;
        OnReset();
        return TRUE;
    case PSN_QUERYCANCEL:
        *result = !OnQueryCancel();
        return TRUE;
    case PSN_HELP:
        *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

CPropertySheet::CPropertySheet(const char16_t* caption, CWnd* parent, UINT selectPage)
    : m_strCaption(caption)
    , m_pParentWnd(parent)
{
    m_psh.dwSize = sizeof(m_psh);
    m_psh.nStartPage = selectPage;
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    page->m_pSheet = this;
    m_pages.push_back(page);
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i] == page)
            return static_cast<int>(i);
    }
    return -1;
}

INT_PTR CPropertySheet::DoModal()
{
    const CTempWndScope session;
    std::vector<PROPSHEETPAGEW> pages;
    for (CPropertyPage* page : m_pages) {
        PROPSHEETPAGEW psp = page->m_psp;
        psp.dwSize = sizeof(psp);
        const DLGTEMPLATE* pageTemplate = AfxLoadDialogTemplate(page->m_nIDTemplate, &psp.hInstance);
        if (!pageTemplate)
            return -1;
        psp.dwFlags |= PSP_DLGINDIRECT;
        psp.pResource = pageTemplate;
        psp.pfnDlgProc = &PageDlgProc;
        psp.lParam = reinterpret_cast<LPARAM>(page);
        if (!page->m_strCaption.IsEmpty()) {
            psp.dwFlags |= PSP_USETITLE;
            psp.pszTitle = AfxW(page->m_strCaption.GetString());
        }
        pages.push_back(psp);
    }
    AfxInitCommonControls();
    const HWND owner = AfxGetSafeOwner(m_pParentWnd);
    PROPSHEETHEADERW psh = m_psh;
    psh.dwSize = sizeof(psh);
    // Modeless underneath, so that our own loop runs its messages through PreTranslateMessage.
    psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_MODELESS;
    psh.hwndParent = owner;
    psh.pszCaption = AfxW(m_strCaption.GetString());
    psh.nPages = static_cast<UINT>(pages.size());
    psh.ppsp = pages.data();

    const bool enableOwner = owner && ::IsWindowEnabled(owner);
    if (enableOwner)
        ::EnableWindow(owner, FALSE);
    m_nModalResult = IDCANCEL;
    const CCentreOnOwner centre(owner);
    const HWND hWnd = reinterpret_cast<HWND>(::PropertySheetW(&psh));
    if (!hWnd || hWnd == reinterpret_cast<HWND>(-1) || !SubclassWindow(hWnd)) {
        if (enableOwner)
            ::EnableWindow(owner, TRUE);
        return -1;
    }
    m_bContinueModal = TRUE;
    RunModalLoop();
    m_bContinueModal = FALSE;
    if (enableOwner)
        ::EnableWindow(owner, TRUE);
    if (m_hWnd) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
            SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        if (owner && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(owner);
        DestroyWindow();
    }
    return m_nModalResult;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    const int index = GetActiveIndex();
    return index >= 0 && index < GetPageCount() ? GetPage(index) : nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    if (!m_hWnd)
        return static_cast<int>(m_psh.nStartPage);
    const HWND tabs = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
    return tabs ? static_cast<int>(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) : -1;
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return FALSE;
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    return static_cast<BOOL>(SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index)));
}

void CPropertySheet::SetTitle(const char16_t* caption)
{
    m_strCaption = caption;
    if (m_hWnd)
        SendMessage(PSM_SETTITLEW, 0, reinterpret_cast<LPARAM>(m_strCaption.GetString()));
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg)
{
    return m_hWnd && SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(msg));
}

BOOL CPropertySheet::ContinueModal()
{
    // A modeless sheet that has closed has no current page any more.
    return CWnd::ContinueModal() && SendMessage(PSM_GETCURRENTPAGEHWND) != 0;
}
