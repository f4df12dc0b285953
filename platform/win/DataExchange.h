// Data exchange between a dialog's members and its controls, in both directions.
#pragma once

#include "Wnd.h"

class PLATFORM_API CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate)
        , m_pDlgWnd(dialog)
    {
    }

    // The control an exchange works on, remembered so that a failure can put the focus there.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // While reading: focus (and selection, for a box) to the last prepared control, then ends the exchange
    // with CUserException, which UpdateData catches. The refusal has been shown to the user already.
    void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl { nullptr };
    BOOL m_bEditLastControl { FALSE };
};

// Binds the member to the template's control the first time; later exchanges leave it bound.
PLATFORM_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// The window text.
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, CString& value);
// The window text as a decimal integer; anything else is refused with the standard message.
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, int& value);
// After the exchange of an integer: while reading, a value outside minimum to maximum is refused with the
// standard range message, and the focus goes back into that box.
PLATFORM_API void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum);
// The selected position of a combo box, -1 for none.
PLATFORM_API void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// Setting selects the first entry that begins with the text, ignoring case, and shows the text itself when
// none does or the text is empty; reading takes the displayed text.
PLATFORM_API void DDX_CBString(CDataExchange* dx, int id, CString& value);
