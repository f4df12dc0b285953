#include "DataExchange.h"

#include "WinApp.h"
#include "platform/Exception.h"

#include <climits>

namespace {

bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t'; }

// Optional blanks, an optional sign, digits, optional blanks; within the range of int.
bool ParseInt(const CString& text, int& value)
{
    const char16_t* p = text.GetString();
    while (IsBlank(*p))
        ++p;
    const bool negative = *p == u'-';
    if (*p == u'-' || *p == u'+')
        ++p;
    if (*p < u'0' || *p > u'9')
        return false;
    long long number = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p) {
        number = number * 10 + (*p - u'0');
        if (number > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    while (IsBlank(*p))
        ++p;
    if (*p)
        return false;
    number = negative ? -number : number;
    if (number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

CString TextOf(HWND control)
{
    CString text;
    CWnd::FromHandle(control)->GetWindowText(text);
    return text;
}

} // namespace

HWND CDataExchange::PrepareCtrl(int id)
{
    m_hWndLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    m_bEditLastControl = FALSE;
    return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return m_hWndLastControl;
}

void CDataExchange::Fail()
{
    // Only values read back can be refused.
    if (!m_bSaveAndValidate)
        return;
    if (m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw CUserException();
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.m_hWnd)
        return;
    if (const HWND hWnd = dx->PrepareCtrl(id))
        control.SubclassWindow(hWnd);
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    const HWND control = dx->PrepareEditCtrl(id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate)
        value = TextOf(control);
    else
        ::SetWindowTextW(control, AfxW(value.GetString()));
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    const HWND control = dx->PrepareEditCtrl(id);
    if (!control)
        return;
    if (!dx->m_bSaveAndValidate) {
        CString text;
        text.Format(u"%d", value);
        ::SetWindowTextW(control, AfxW(text.GetString()));
        return;
    }
    int parsed = 0;
    if (!ParseInt(TextOf(control), parsed)) {
        AfxMessageBox(u"Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
        return;
    }
    value = parsed;
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum)
{
    if (!dx->m_bSaveAndValidate || (value >= minimum && value <= maximum))
        return;
    CString message;
    message.Format(u"Please enter an integer between %d and %d.", minimum, maximum);
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    const HWND control = dx->PrepareCtrl(id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    const HWND control = dx->PrepareEditCtrl(id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate) {
        value = TextOf(control);
        return;
    }
    if (!value.IsEmpty()
        && ::SendMessageW(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()))
            != CB_ERR)
        return;
    ::SetWindowTextW(control, AfxW(value.GetString()));
}
