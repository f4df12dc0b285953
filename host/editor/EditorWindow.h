// The editor's top-level window: a page on which the object is placed as the page builder places it,
// with its properties, a breakpoint choice, saving and publishing.
#pragma once

#include "host/common/Commands.h"
#include "host/common/ObjectOptions.h"
#include "host/editor/EditorDocument.h"
#include "host/editor/EditorHistory.h"
#include "host/editor/PublishDialog.h"
#include "host/publish/PublishPage.h"
#include "platform/win/Wnd.h"

struct EditorSettings {
    CommandArgs objectOptions;  // --site and --folder as given: applied again to the copy that is published
    SiteTexts siteTexts;        // the --site files as read when the editor began
    CString assets;             // where publishing finds the support files; empty when not given
    int breakpoint { 0 };       // row of kEditorBreakpoints shown first
};

class CEditorWindow : public CWnd {
public:
    CEditorWindow(const CExtensionModule& module, CEditorDocument& document, EditorSettings settings);
    CEditorWindow(const CEditorWindow&) = delete;
    CEditorWindow& operator=(const CEditorWindow&) = delete;

    // Opens the window and handles its messages until it is closed; throws HostError when no window opens.
    void Run();

protected:
    // Nothing may unwind through the system's dispatch: a failure of any handler ends here, shown to the user.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnLButtonDblClk(UINT flags, CPoint point);
    LRESULT OnHScroll(WPARAM wParam, LPARAM);
    LRESULT OnVScroll(WPARAM wParam, LPARAM);
    void OnBreakpoint(UINT id);
    void OnSave();
    LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM);
    void OnClose();
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    LRESULT OnCheckDisk(WPARAM, LPARAM);
    void OnDestroy();
    // The end of the session and the recovery copy (EditorSessionEnd.cpp).
    LRESULT OnQueryEndSession(WPARAM, LPARAM);
    LRESULT OnEndSession(WPARAM ending, LPARAM);
    LRESULT OnSessionEnding(WPARAM, LPARAM);
    LRESULT OnAskAtSessionEnd(WPARAM, LPARAM);
    LRESULT OnOfferRecovery(WPARAM, LPARAM);
    // Moved to a monitor of another resolution: the rectangle Windows suggests, which keeps the window's
    // place under the pointer and its size in the new resolution.
    LRESULT OnDpiChanged(WPARAM, LPARAM suggested);
    DECLARE_MESSAGE_MAP()

private:
    // The document commands (EditorDocumentCommands.cpp).
    void OpenProperties();
    // Adds the site's pages that no item links yet under an item the user chooses, in one step; the module's
    // tool makes the new record.
    void AddSitePages();
    // Reads the menu of a page the user chooses and puts its items in place of the menu's, or under an item
    // the user chooses, in one step; the module's tool reads the page and makes the new record.
    void ImportMenuFromPage();
    // The site text of --site, or empty.
    CString SiteOption() const;
    // Offers to load the record again once another program has changed it.
    void OfferReload();
    // Runs a change of the object; a change of what it stores becomes one step of the undo history.
    template <typename Change>
    void Edit(Change change);
    EditorState State() const;
    // A new object holding the record (or, with a path, the record file), given the site and folders, placed.
    // With a path, warning (when given) takes what the file held after the record.
    CExtensionModule::ObjectPtr FreshObject(const std::vector<BYTE>* record, const CString& path,
        CString* warning = nullptr) const;
    void Restore(const EditorState& state);
    void Undo();
    void Redo();
    // Asks whether to save unsaved changes before they would be lost; false when the user goes on editing.
    bool SaveChangesBefore(const char16_t* action);
    void Open();
    // Loads the record file into a fresh object that the document takes, with no undo history; throws
    // HostError and leaves all as it was when it cannot be read. The warning of the read, or empty.
    CString OpenRecord(const CString& path);
    // Asks before a newer program's record is saved as this version, which loses what that program added.
    bool SaveOverNewerVersion();
    bool Save();
    void SaveAs();
    // Publishing (EditorPublish.cpp).
    void Publish();
    // The copy of the object that is published, at the default breakpoint, with the options of the command line,
    // and the page's settings but its folder and what it may leave out or take from outside.
    CExtensionModule::ObjectPtr PublishedCopy(PublishSettings& page, const CString& record, const PublishChoices& choices) const;
    // Publishes the page into the editor's own temporary folder and opens it with the system's browser.
    void PreviewInBrowser();
    // Removes the preview's folder, when there is one.
    void RemovePreview();
    // Asks whether the linked files from outside the record's folder go with the page.
    bool AllowOutsideFiles(const std::vector<CString>& files) const;
    // Keeps the unsaved changes in the record's recovery copy (EditorSessionEnd.cpp).
    void KeepChanges();

    // The window's own (EditorWindow.cpp).
    void SelectBreakpoint(int row);
    int Ask(const CString& question, UINT type) const;
    void ShowError(const CString& what, const CString& why) const;
    void ShowStatus(const CString& text) const;
    void UpdateTitle() const;
    // The page's size (the object and its margin) against the part of the client area above the status bar:
    // scroll bars where the page does not fit, and the scroll position kept inside it.
    void UpdateScrollBars();
    void Scroll(int bar, WPARAM request);

    const CExtensionModule& m_module;
    CEditorDocument& m_document;
    EditorSettings m_settings;
    CEditorHistory m_history;
    RECT m_rcObject {};
    // How far the page is scrolled: its point shown at the client area's top left.
    POINT m_ptScroll {};
    HWND m_hStatus { nullptr };
    // The page's scroll bars, SB_HORZ and SB_VERT.
    HWND m_hScrollBars[2] {};
    HMENU m_hBreakpointMenu { nullptr };
    bool m_bAsking { false };
    CString m_previewFolder;  // the editor's own, made by the first preview; empty before
    bool m_bAskingAtSessionEnd { false };

    // Posted, so that a question is not asked inside the message that calls for it.
    static constexpr UINT kCheckDiskMessage = WM_APP + 1;
    static constexpr UINT kAskAtSessionEndMessage = WM_APP + 3;
    static constexpr UINT kOfferRecoveryMessage = WM_APP + 4;
};
