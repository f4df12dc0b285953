// The editor's Add pages from site dialog: how many pages of the site the menu does not link yet, and the
// item they go under, chosen in a tree of the menu's items below an entry for the top of the menu.
#pragma once

#include "host/tool/RecordTool.h"
#include "platform/win/Dialog.h"
#include "platform/win/TreeCtrl.h"

class CAddPagesDialog : public CDialog {
public:
    CAddPagesDialog(CWnd* parent, int pageCount, std::vector<OutlineItem> outline);

    // After OK: the number of the chosen item, or kTopOfMenu.
    int m_under { kTopOfMenu };

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_pageCount;
    std::vector<OutlineItem> m_outline;
    CTreeCtrl m_tree;
};
