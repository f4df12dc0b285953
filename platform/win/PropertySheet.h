// CPropertySheet and CPropertyPage: a modal tabbed sheet over the common controls' property sheet.
//
// Pages are made from their templates when their tab is first opened. Leaving a page, and OK while it is
// open, reads its controls back (OnKillActive, UpdateData(TRUE)); a refused value keeps the sheet on the
// page. OK then tells every page that was ever opened (OnApply, OnOK); a page never opened keeps its
// members as they were given.
#pragma once

#include "Dialog.h"

#include <prsht.h>
#include <vector>

class CPropertySheet;

class PLATFORM_API CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)

public:
    // A caption ID of 0 keeps the template's caption as the tab text.
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    virtual BOOL OnSetActive() { return TRUE; }
    // FALSE keeps the sheet on this page.
    virtual BOOL OnKillActive() { return UpdateData(TRUE); }
    // OK: the sheet closes only when every opened page accepts.
    virtual BOOL OnApply();
    virtual void OnReset() { OnCancel(); }
    virtual BOOL OnQueryCancel() { return TRUE; }
    // A page does not end the sheet: these are told of OK and Cancel.
    void OnOK() override { }
    void OnCancel() override { }

    // The sheet's tabs handle the dialog keys of their pages.
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }

    // Flags the sheet passes on (PSP_HASHELP); the rest is filled in when the sheet opens.
    PROPSHEETPAGEW m_psp {};

protected:
    // The sheet's notifications (PSN_*), including PSN_HELP for its Help button; a page that handles one
    // itself passes it on to this.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    friend class CPropertySheet;
    CPropertySheet* m_pSheet { nullptr };
    CString m_strCaption;
};

class PLATFORM_API CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)

public:
    explicit CPropertySheet(const char16_t* caption, CWnd* parent = nullptr, UINT selectPage = 0);

    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const { return m_pages[static_cast<size_t>(index)]; }
    int GetPageIndex(const CPropertyPage* page) const;

    // IDOK when the sheet closed with OK, IDCANCEL otherwise, -1 when it could not be shown.
    virtual INT_PTR DoModal();
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
    void SetTitle(const char16_t* caption);

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL ContinueModal() override;

    // Flags the sheet is made with (PSH_NOAPPLYNOW, PSH_HASHELP); the rest is filled in by DoModal.
    PROPSHEETHEADERW m_psh {};

private:
    friend class CPropertyPage;
    std::vector<CPropertyPage*> m_pages;
    CString m_strCaption;
    CWnd* m_pParentWnd;
};
