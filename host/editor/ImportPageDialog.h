// The editor's Import menu from page dialog: how many items the page's list gives, and whether they replace
// the menu's items or go under an item chosen in a tree of the menu's items below the top of the menu.
#pragma once

#include "host/tool/RecordTool.h"
#include "platform/win/Button.h"
#include "platform/win/Dialog.h"
#include "platform/win/TreeCtrl.h"

#include <optional>

class CImportPageDialog : public CDialog {
public:
    CImportPageDialog(CWnd* parent, CString page, int itemCount, std::vector<OutlineItem> outline);

    // After OK: none to replace the menu's items, or the number of the item they go under (kTopOfMenu).
    std::optional<int> m_under;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChoice();
    DECLARE_MESSAGE_MAP()

private:
    CString m_page;
    int m_itemCount;
    std::vector<OutlineItem> m_outline;
    CButton m_replace;
    CTreeCtrl m_tree;
};
