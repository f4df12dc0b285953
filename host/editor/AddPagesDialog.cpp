#include "host/editor/AddPagesDialog.h"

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

    // Each entry's data is its item's number plus one; the top of the menu is 0. The items come depth first,
    // so the parents of the next one are the last entry of each shallower depth.
    const HTREEITEM top = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, u"Top of the menu", 0, 0, 0, 0, 0, TVI_ROOT, TVI_LAST);
    std::vector<HTREEITEM> parents { top };
    std::vector<HTREEITEM> entries { top };
    for (size_t i = 0; i < m_outline.size(); ++i) {
        const size_t depth = static_cast<size_t>(m_outline[i].depth);
        parents.resize(depth + 1);
        const HTREEITEM entry = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, m_outline[i].text, 0, 0, 0, 0,
            static_cast<LPARAM>(i + 1), parents[depth], TVI_LAST);
        parents.push_back(entry);
        entries.push_back(entry);
    }
    // All open, so that every item can be seen without a click; an entry without children stays as it is.
    for (const HTREEITEM entry : entries)
        m_tree.Expand(entry, TVE_EXPAND);
    m_tree.SelectItem(top);
    m_tree.EnsureVisible(top);
    GotoDlgCtrl(&m_tree);
    return FALSE;
}

void CAddPagesDialog::OnOK()
{
    const HTREEITEM chosen = m_tree.GetSelectedItem();
    m_under = chosen ? static_cast<int>(m_tree.GetItemData(chosen)) - 1 : kTopOfMenu;
    CDialog::OnOK();
}
