#include "host/editor/ImportPageDialog.h"

#include "host/editor/OutlineTree.h"
#include "host/resources/HostResource.h"

#include "platform/win/DataExchange.h"
#include "platform/win/MessageMap.h"

CImportPageDialog::CImportPageDialog(CWnd* parent, CString page, int itemCount, std::vector<OutlineItem> outline)
    : CDialog(IDD_HOST_IMPORT_PAGE, parent)
    , m_page(std::move(page))
    , m_itemCount(itemCount)
    , m_outline(std::move(outline))
{
}

void CImportPageDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_IMPORT_PAGE_REPLACE, m_replace);
    DDX_Control(dx, IDC_IMPORT_PAGE_TREE, m_tree);
}

BOOL CImportPageDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CString name = m_page.Mid(std::max(m_page.ReverseFind(u'\\'), m_page.ReverseFind(u'/')) + 1);
    CString prompt;
    prompt.Format(m_itemCount == 1 ? u"The menu of %s has %d item." : u"The menu of %s has %d items.", name, m_itemCount);
    SetDlgItemText(IDC_IMPORT_PAGE_PROMPT, prompt);
    FillOutlineTree(m_tree, m_outline);
    // Replacing is what importing a menu most often means; the tree waits until adding is chosen.
    m_replace.SetCheck(BST_CHECKED);
    OnChoice();
    GotoDlgCtrl(&m_replace);
    return FALSE;
}

void CImportPageDialog::OnChoice() { m_tree.EnableWindow(m_replace.GetCheck() != BST_CHECKED); }

void CImportPageDialog::OnOK()
{
    m_under.reset();
    if (m_replace.GetCheck() != BST_CHECKED)
        m_under = ChosenOutlineItem(m_tree);
    CDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CImportPageDialog, CDialog)
ON_BN_CLICKED(IDC_IMPORT_PAGE_REPLACE, OnChoice)
ON_BN_CLICKED(IDC_IMPORT_PAGE_ADD, OnChoice)
END_MESSAGE_MAP()
