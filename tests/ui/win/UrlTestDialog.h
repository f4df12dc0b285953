// A dialog with the URL box alone, used as the menu item dialog uses it: the history read on opening and
// the box's text added on OK.
#pragma once

#include "UrlTestDialogs.h"

#include "ui/UrlHistoryCombo.h"

#include "platform/win/DataExchange.h"
#include "platform/win/Dialog.h"

class CUrlTestDialog : public CDialog {
public:
    CUrlTestDialog()
        : CDialog(IDD_URL_TEST)
    {
    }

    CUrlHistoryCombo m_urlCombo;

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_URL_BOX, m_urlCombo); }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_urlCombo.LoadHistory(u"URL_History");
        return TRUE;
    }
    void OnOK() override
    {
        m_urlCombo.AddEntry();
        CDialog::OnOK();
    }
};
