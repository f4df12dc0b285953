// CSelectPageDlg: the site's folders and pages as a tree under "Web Site"; OK hands back the chosen page.
#pragma once

#include "SizingDialog.h"

#include "platform/win/ImageList.h"
#include "platform/win/TreeCtrl.h"

class CXmlDocument;
class CXmlNode;

// What the menu item dialog's Page box shows while no page is chosen; as a name to select it names none.
inline constexpr const char16_t* kNoPageChosen = u"Click 'Select' to choose a page";

class CSelectPageDlg : public CSizingDialog {
public:
    explicit CSelectPageDlg(CWnd* parent = nullptr);
    ~CSelectPageDlg() override;

    const SIZING_MAP_ENTRY* GetResizeMap() const override;

    // Set by the caller; the site structure is read, and its element names lower-cased in place.
    CXmlDocument* m_pSiteStructure { nullptr };
    CString m_strSelectedName;
    int m_bAllowFolders { 0 };
    // After IDOK: the chosen item's node, never null then.
    CXmlNode* m_pSelectedNode { nullptr };

    CTreeCtrl m_tree;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnSelChanged(NMHDR* header, LRESULT* result);
    void OnDoubleClick(NMHDR* header, LRESULT* result);
    void OnItemExpanded(NMHDR* header, LRESULT* result);
    // Moved to a monitor of another resolution: the tree's icons at the new size, then the system's scaling.
    LRESULT OnDpiChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    void AddSiteNodes(CXmlNode* node, HTREEITEM parent);
    HTREEITEM FindItemByText(const CString& text) const;
    bool IsFolder(const CXmlNode* node) const;
    // OK is enabled exactly while the item chosen is one OK takes: not the root, nor a folder unless allowed.
    void UpdateOkButton(HTREEITEM item);

    HICON m_hIcon;
    CImageList m_imageList;
    HTREEITEM m_hRoot { nullptr };
};
