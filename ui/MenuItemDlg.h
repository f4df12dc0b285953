// The dialog in which one menu item's text, link and target window are set. On opening it works out what
// kind of link the item has: a web address, a page of the site with an optional bookmark, none, or an
// e-mail, file or smart link, which comes back unchanged unless the user replaces it.
#pragma once

#include "ui/UrlHistoryCombo.h"

#include "platform/win/ComboBox.h"
#include "platform/win/Dialog.h"

class CXmlDocument;
class CXmlNode;

class CMenuItemDlg : public CDialog {
public:
    explicit CMenuItemDlg(CWnd* parent = nullptr);
    ~CMenuItemDlg() override;

    // Positions of the Link To list. An e-mail, file or smart link has an entry of its own after these
    // while the dialog shows it; choosing one of the others replaces the link and removes that entry.
    enum LinkType { kWebSite = 0, kInternalPage = 1, kNoLink = 2, kKeptLink = 3 };
    // Positions of the Target list.
    enum TargetChoice { kSameWindow = 0, kNewWindow = 1, kOtherFrame = 2 };

    // The page the host is editing ("current_page" is "true"), depth first below start (the document's
    // root when start is null); null when there is none.
    CXmlNode* FindCurrentPage(CXmlNode* start);
    // The first element below start in document order whose "name" equals the name, ignoring case.
    CXmlNode* FindPageByName(const CString& name, CXmlNode* start);
    // The first page in document order whose "url" is the link as "&Select..." makes it, before any "#".
    CXmlNode* FindPageByUrl(const CString& link);
    // The blank entry and the page's bookmarks (the current page's when null); unchanged without either.
    void FillBookmarks(CXmlNode* page);
    // OK is enabled exactly while the item has a text; white space counts.
    void UpdateOkButton();

    BOOL m_bAddMode { TRUE };
    CXmlDocument* m_pSiteStructure { nullptr };
    CXmlNode* m_pCurrentPage { nullptr };
    CString m_strText;
    CUrlHistoryCombo m_urlCombo;
    CString m_strURL;
    CString m_strPage;
    int m_nLinkType { kWebSite };
    CString m_strTarget;
    CString m_strFileName;
    int m_nTargetChoice { -1 };
    CComboBox m_targetCombo;
    CComboBox m_bookmarkCombo;
    int m_nSmartLink { 0 };

    // Tab and Shift+Tab leaving the Link To list choose the entry it shows first, so that they go on to the
    // controls that entry enables.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnLinkTypeChange();
    void OnLinkTypeSelChange();
    void OnLinkTypeCloseUp();
    void OnLinkTypeKillFocus();
    LRESULT OnPickLinkType(WPARAM moveFocus, LPARAM);
    void OnSelectPage();
    void OnTargetChange();
    void OnBookmarkChange();

    DECLARE_MESSAGE_MAP()

private:
    static constexpr UINT WM_PICK_LINK_TYPE = WM_APP + 1;

    // Sets the controls for the Link To entry now selected; the focus goes on to the entry's next control
    // only when asked.
    void ApplyLinkType(BOOL moveFocus);
    // The focus to "&Select..." for a page of the site, else to the URL box.
    void FocusLinkRow();
    // Applies an entry shown while the user walked the list, if it is not the one applied.
    void PickShownLinkType(BOOL moveFocus);

    // Sets the controls for the kind of link m_strURL holds.
    void ShowLinkWithScheme(const CString& scheme);
    void ShowLinkWithoutScheme();
    // The Page box with "&Select..." for a page of the site, else the URL box.
    void ShowPageRow(BOOL page);
    BOOL HasSitePages() const;
    void SelectLinkType(int type);
    // Shows the e-mail, file or smart link's own Link To entry, selected.
    void ShowKeptLink(const char16_t* entry);
    void RemoveKeptLink();
    void SelectBlankBookmark();
    void EnableValueBox();
    void EnableControl(int id, BOOL enable);
    void ShowControl(int id, BOOL show);
    void SetLabel(const char16_t* text);

    // Putting the members into the controls makes the Text box report a change; reading every control
    // back in the middle of that would overwrite the members not put in yet.
    BOOL m_bExchanging { FALSE };
    // The Link To entry whose controls are shown; the list may show another while the user walks it.
    int m_nAppliedLinkType { kWebSite };
};
