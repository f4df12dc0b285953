// The editor's commands on its document: properties, breakpoints, undo and redo, opening, saving, loading
// again, adding the site's pages and importing a page's menu.
#include "host/editor/EditorWindow.h"

#include "host/common/HostError.h"
#include "host/common/ObjectOptions.h"
#include "host/editor/AddPagesDialog.h"
#include "host/editor/EditorCommands.h"
#include "host/editor/FileDialog.h"
#include "host/editor/ImportPageDialog.h"
#include "host/editor/RecoveryCopy.h"
#include "host/files/RecordFile.h"
#include "host/files/WindowsPath.h"
#include "host/tool/RecordTool.h"
#include "shared/RecordProblems.h"

#include <algorithm>

namespace {

// The wait cursor while the module's tool runs: the window takes no input until it has ended.
class CWaitCursor {
public:
    CWaitCursor() : m_hOld(SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)))) { }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    ~CWaitCursor() { SetCursor(m_hOld); }

private:
    HCURSOR m_hOld;
};

// The status line with what a read left unread after it.
CString WithWarning(const CString& status, const CString& warning)
{
    return warning.IsEmpty() ? status : status + u"; " + warning;
}

} // namespace

void CEditorWindow::OnBreakpoint(UINT id)
{
    Edit([&] { SelectBreakpoint(static_cast<int>(id - kCommandFirstBreakpoint)); });
}

void CEditorWindow::OnSave() { Save(); }

bool CEditorWindow::SaveChangesBefore(const char16_t* action)
{
    if (!m_document.IsModified())
        return true;
    CString question;
    question.Format(u"The menu in %s has changes that are not saved.\n\nSave them before %s?", m_document.Path(), action);
    const int answer = Ask(question, MB_YESNOCANCEL | MB_ICONWARNING);
    return answer == IDNO || (answer == IDYES && Save());
}

void CEditorWindow::OpenProperties()
{
    Edit([&] { m_document.Object().Properties(m_hWnd); });
    Invalidate(FALSE);
    UpdateTitle();
}

void CEditorWindow::AddSitePages()
{
    const CString site = SiteOption();
    if (site.IsEmpty())
        return;
    // The tool runs under the same Windows: it takes the path as the editor finds the file.
    const CString sitePath = FullPath(site);
    EditorState before = State();
    int count = 0;
    std::vector<OutlineItem> outline;
    try {
        const CWaitCursor wait;
        count = UnlinkedSitePageCount(before.record, sitePath);
        if (count > 0)
            outline = RecordOutline(before.record);
    } catch (const HostError& e) {
        ShowError(u"No pages were added.", e.message);
        return;
    }
    if (count == 0) {
        Ask(u"Every page of the site is in the menu already.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CAddPagesDialog dialog(this, count, std::move(outline));
    if (dialog.DoModal() != IDOK)
        return;
    try {
        const CWaitCursor wait;
        Restore({ WithUnlinkedSitePages(before.record, sitePath, dialog.m_under), m_settings.breakpoint });
    } catch (const HostError& e) {
        ShowError(u"No pages were added.", e.message);
        return;
    }
    m_history.Record(std::move(before));
    CString status;
    status.Format(count == 1 ? u"Added %d page of the site" : u"Added %d pages of the site", count);
    ShowStatus(status);
    UpdateTitle();
}

void CEditorWindow::ImportMenuFromPage()
{
    const CString page = PickPage(m_hWnd);
    if (page.IsEmpty())
        return;
    EditorState before = State();
    std::vector<OutlineItem> items;
    std::vector<OutlineItem> outline;
    try {
        const CWaitCursor wait;
        // The page is read once to tell what it gives, before anything is asked or changed.
        items = RecordOutline(RecordFromPage(page));
        outline = RecordOutline(before.record);
    } catch (const HostError& e) {
        ShowError(u"No menu was imported.", e.message);
        return;
    }
    const int count = static_cast<int>(std::count_if(items.begin(), items.end(), [](const OutlineItem& item) { return item.depth == 0; }));
    CImportPageDialog dialog(this, page, count, std::move(outline));
    if (dialog.DoModal() != IDOK)
        return;
    try {
        const CWaitCursor wait;
        Restore({ WithPageItems(before.record, page, dialog.m_under), m_settings.breakpoint });
    } catch (const HostError& e) {
        ShowError(u"No menu was imported.", e.message);
        return;
    }
    m_history.Record(std::move(before));
    CString status;
    status.Format(count == 1 ? u"Imported %d item from %s" : u"Imported %d items from %s", count, LastComponent(page));
    ShowStatus(status);
    Invalidate(FALSE);
    UpdateTitle();
}

CString CEditorWindow::SiteOption() const { return LastSiteOption(SplitOptions(m_settings.objectOptions)); }

template <typename Change>
void CEditorWindow::Edit(Change change)
{
    EditorState before = State();
    change();
    if (RecordBytes(m_document.Object()) != before.record)
        m_history.Record(std::move(before));
}

EditorState CEditorWindow::State() const { return { RecordBytes(m_document.Object()), m_settings.breakpoint }; }

CExtensionModule::ObjectPtr CEditorWindow::FreshObject(const std::vector<BYTE>* record, const CString& path,
    CString* warning) const
{
    auto object = m_module.CreateObject();
    if (!object)
        throw HostError { u"the module could not create an object" };
    if (record)
        LoadRecordBytes(*object, *record);
    else if (const RecordFileRead read = LoadRecordFile(*object, path); warning)
        *warning = read.warning;
    ApplyObjectOptions(*object, SplitOptions(m_settings.objectOptions), &m_settings.siteTexts);
    object->Move(&m_rcObject);
    return object;
}

void CEditorWindow::Restore(const EditorState& state)
{
    m_document.Replace(FreshObject(&state.record, CString()));
    // The breakpoint shown then: loading it again changes nothing that is stored, as it was shown with it.
    SelectBreakpoint(state.breakpoint);
}

void CEditorWindow::Undo()
{
    if (m_history.CanUndo())
        Restore(m_history.Undo(State()));
}

void CEditorWindow::Redo()
{
    if (m_history.CanRedo())
        Restore(m_history.Redo(State()));
}

void CEditorWindow::Open()
{
    if (!SaveChangesBefore(u"opening another"))
        return;
    // Saved or given up: the changes kept for the record shown are not offered again.
    ForgetRecoveryCopy(m_document.Path());
    const CString path = PickRecord(m_hWnd, m_document.Path(), false);
    if (path.IsEmpty())
        return;
    try {
        // A record that cannot be read leaves the menu shown as it is.
        ShowStatus(WithWarning(CString(u"Opened ") + path, OpenRecord(path)));
    } catch (const HostError& e) {
        ShowError(u"The menu was not opened.", e.message);
        return;
    }
    UpdateTitle();
    PostMessage(kOfferRecoveryMessage);
}

CString CEditorWindow::OpenRecord(const CString& path)
{
    CString warning;
    m_document.Open(path, [&](const CString& file) { return FreshObject(nullptr, file, &warning); });
    m_history.Clear();
    SelectBreakpoint(m_settings.breakpoint);
    m_document.TakeAsSaved();  // showing the breakpoint is no change
    return warning;
}

void CEditorWindow::OfferReload()
{
    if (m_bAsking || !Exists(m_document.Path()) || !m_document.TakeNewDiskChange())
        return;
    CString question;
    question.Format(u"%s was changed by another program.\n\nLoad it again?%s", m_document.Path(),
        m_document.IsModified() ? u" The changes made here that are not saved are lost." : u"");
    m_bAsking = true;
    const int answer = Ask(question, MB_YESNO | MB_ICONQUESTION);
    m_bAsking = false;
    if (answer != IDYES)
        return;
    const CString warning = OpenRecord(m_document.Path());
    ShowStatus(WithWarning(CString(u"Loaded again: ") + m_document.Path(), warning));
    UpdateTitle();
}

void CEditorWindow::SaveAs()
{
    const CString path = PickRecord(m_hWnd, m_document.Path(), true);
    if (path.IsEmpty() || !SaveOverNewerVersion())
        return;
    try {
        m_document.SaveAs(path);
    } catch (const HostError& e) {
        ShowError(u"The menu was not saved.", e.message);
        return;
    }
    ShowStatus(CString(u"Saved ") + m_document.Path());
    UpdateTitle();
}

bool CEditorWindow::SaveOverNewerVersion()
{
    const int version = m_document.NewerVersion();
    if (version == 0)
        return true;
    CString question;
    question.Format(u"%s: %s.\n\nSave it as version %d all the same?", m_document.Path(), NewerWriteBackText(version),
        kRecordVersion);
    if (Ask(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES)
        return true;
    ShowStatus(u"Not saved: the record is of a newer version");
    return false;
}

bool CEditorWindow::Save()
{
    if (!SaveOverNewerVersion())
        return false;
    if (m_document.ChangedOnDisk()) {
        CString question;
        question.Format(u"%s was changed by another program since it was opened or saved here.\n\nSave over it?",
            m_document.Path());
        if (Ask(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
            ShowStatus(u"Not saved: the file was changed by another program");
            return false;
        }
    }
    try {
        m_document.Save();
    } catch (const HostError& e) {
        ShowError(u"The menu was not saved.", e.message);
        return false;
    }
    ShowStatus(CString(u"Saved ") + m_document.Path());
    UpdateTitle();
    return true;
}
