#include "host/editor/AddPagesDialog.h"

#include "host/editor/OutlineTree.h"
#include "host/resources/HostResource.h"

#include "platform/win/DataExchange.h"

CAddPagesDialog::CAddPagesDialog(CWnd* parent, int pageCount, std::vector<OutlineItem> outline)
    : CDialog(IDD_HOST_ADD_PAGES, parent)
    , m_pageCount(pageCount)
    , m_outline(std::move(outline))
{
}

void CAddPagesDialog::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_ADD_PAGES_TREE, m_tree); }

BOOL CAddPagesDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString prompt;
    if (m_pageCount == 1)
        prompt = u"1 page of the site is not in the menu yet. Add it &under:";
    else
        prompt.Format(u"%d pages of the site are not in the menu yet. Add them &under:", m_pageCount);
    SetDlgItemText(IDC_ADD_PAGES_PROMPT, prompt);

    FillOutlineTree(m_tree, m_outline);
    GotoDlgCtrl(&m_tree);
    return FALSE;
}

void CAddPagesDialog::OnOK()
{
    m_under = ChosenOutlineItem(m_tree);
    CDialog::OnOK();
}
