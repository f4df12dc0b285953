#include "Dialog.h"

#include "CentreOnOwner.h"
#include "DataExchange.h"
#include "ExtensionModule.h"
#include "platform/Exception.h"

#include <cstring>

namespace {

// The list data of a dialog template: records of control ID, message, byte count and data, ended by
// an ID of 0. Resource compilers write the add-string messages with their 16-bit numbers.
const LPCWSTR kDialogInitType = MAKEINTRESOURCEW(240);
constexpr WORD kAddStringListBox16 = 0x0401;
constexpr WORD kAddStringComboBox16 = 0x0403;

template <typename T>
T ReadAt(const BYTE* p)
{
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}

void ExecuteDialogInit(HWND dialog, UINT templateId)
{
    const LPCWSTR name = MAKEINTRESOURCEW(templateId);
    const HINSTANCE module = AfxFindResourceHandle(name, kDialogInitType);
    const HRSRC resource = ::FindResourceW(module, name, kDialogInitType);
    if (!resource)
        return;
    const BYTE* p = static_cast<const BYTE*>(::LockResource(::LoadResource(module, resource)));
    const BYTE* end = p + ::SizeofResource(module, resource);
    while (p && end - p >= 8) {
        const WORD id = ReadAt<WORD>(p);
        if (id == 0)
            break;
        const WORD message = ReadAt<WORD>(p + 2);
        const DWORD length = ReadAt<DWORD>(p + 4);
        p += 8;
        if (length > static_cast<DWORD>(end - p))
            break;
        UINT send = message;
        if (message == kAddStringListBox16)
            send = LB_ADDSTRING;
        else if (message == kAddStringComboBox16)
            send = CB_ADDSTRING;
        if (send == LB_ADDSTRING || send == CB_ADDSTRING) {
            // The text is in the ANSI code page, with or without its terminating zero.
            int bytes = static_cast<int>(length);
            while (bytes > 0 && p[bytes - 1] == 0)
                --bytes;
            const int chars = ::MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(p), bytes, nullptr, 0);
            CString text;
            char16_t* buffer = text.GetBuffer(chars);
            ::MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(p), bytes, AfxW(buffer), chars);
            text.ReleaseBuffer(chars);
            ::SendDlgItemMessageW(dialog, id, send, 0, reinterpret_cast<LPARAM>(text.GetString()));
        }
        p += length;
    }
}

} // namespace

void AfxInitCommonControls()
{
    static const BOOL done = [] {
        INITCOMMONCONTROLSEX controls { sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES };
        return ::InitCommonControlsEx(&controls);
    }();
    (void)done;
}

const DLGTEMPLATE* AfxLoadDialogTemplate(UINT templateId, HINSTANCE* module)
{
    const LPCWSTR name = MAKEINTRESOURCEW(templateId);
    const HINSTANCE found = AfxFindResourceHandle(name, RT_DIALOG);
    const HRSRC resource = ::FindResourceW(found, name, RT_DIALOG);
    if (!resource)
        return nullptr;
    if (module)
        *module = found;
    return static_cast<const DLGTEMPLATE*>(::LockResource(::LoadResource(found, resource)));
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    return CDialog::BindInitDialog(reinterpret_cast<CDialog*>(lParam), hWnd, wParam, lParam);
}

INT_PTR CDialog::BindInitDialog(CDialog* dialog, HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    if (!dialog->m_hWnd && !dialog->SubclassWindow(hWnd))
        return TRUE;
    return AfxCallWndProc(dialog, hWnd, WM_INITDIALOG, wParam, lParam);
}

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDTemplate(templateId)
    , m_pParentWnd(parent)
{
}

INT_PTR CDialog::DoModal()
{
    const CTempWndScope session;
    HINSTANCE module = nullptr;
    const DLGTEMPLATE* dialogTemplate = AfxLoadDialogTemplate(m_nIDTemplate, &module);
    if (!dialogTemplate)
        return -1;
    AfxInitCommonControls();
    const HWND owner = AfxGetSafeOwner(m_pParentWnd);
    const bool enableOwner = owner && ::IsWindowEnabled(owner);
    if (enableOwner)
        ::EnableWindow(owner, FALSE);
    m_nModalResult = -1;
    m_bContinueModal = TRUE;
    const CCentreOnOwner centre(owner);
    const HWND hWnd = ::CreateDialogIndirectParamW(module, dialogTemplate, owner, &AfxDlgProc,
        reinterpret_cast<LPARAM>(this));
    if (hWnd) {
        // A dialog ended by its own initialisation is never shown.
        if (m_bContinueModal)
            ::ShowWindow(hWnd, SW_SHOWNORMAL);
        RunModalLoop();
    }
    m_bContinueModal = FALSE;
    // The owner is enabled before the dialog goes, so that activation returns to it.
    if (enableOwner)
        ::EnableWindow(owner, TRUE);
    if (hWnd && ::IsWindow(hWnd)) {
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
            SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        if (owner && ::GetActiveWindow() == hWnd)
            ::SetActiveWindow(owner);
        ::DestroyWindow(hWnd);
    }
    return m_nModalResult;
}

void CDialog::EndDialog(int result) { EndModalLoop(result); }

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const CUserException&) {
        // The exchange has told the user and put the focus on the control.
        return FALSE;
    }
    return TRUE;
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) { return m_hWnd && ::IsDialogMessageW(m_hWnd, msg); }

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::HandleInitDialog()
{
    ExecuteDialogInit(m_hWnd, m_nIDTemplate);
    return OnInitDialog();
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_INITDIALOG) {
        *result = HandleInitDialog();
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()
