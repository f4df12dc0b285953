// CDialog: a modal dialog on a template found through the resource chain, with data exchange.
#pragma once

#include "Wnd.h"

class CDataExchange;

class PLATFORM_API CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Runs the dialog until EndDialog; -1 when the template is missing or the window cannot be made.
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    // Reads (TRUE) or sets (FALSE) every exchanged member; FALSE when a value was refused.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    void GotoDlgCtrl(CWnd* control);
    void MapDialogRect(LPRECT rect) const { ::MapDialogRect(m_hWnd, rect); }

    BOOL PreTranslateMessage(MSG* msg) override;

    UINT m_nIDHelp { 0 };

protected:
    virtual void DoDataExchange(CDataExchange*) { }
    virtual void OnOK();
    virtual void OnCancel();

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The template's list data (combo and list box entries), then OnInitDialog.
    BOOL HandleInitDialog();

    // The template's resource ID; it is also the ID of its list data.
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

public:
    // Binds a dialog's window to its object on WM_INITDIALOG and runs the initialisation through the
    // object's window procedure.
    static INT_PTR BindInitDialog(CDialog* dialog, HWND hWnd, WPARAM wParam, LPARAM lParam);
};

// The procedure a dialog is created with: it binds the window to its object on WM_INITDIALOG, whose
// parameter is the CDialog; everything else goes through the object's own window procedure.
PLATFORM_API INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Registers the common controls' window classes once, before the first dialog is made.
PLATFORM_API void AfxInitCommonControls();
// Finds and locks a dialog template through the resource chain; null when there is none.
PLATFORM_API const DLGTEMPLATE* AfxLoadDialogTemplate(UINT templateId, HINSTANCE* module = nullptr);
