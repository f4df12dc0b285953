// The editor's Publish command: a copy of the object at the default breakpoint, published as the publish verb
// publishes it, after asking about linked files that cannot be read or lie outside the record's folder; and
// Preview in browser, the same page in a folder of the editor's own, opened with the system's browser.
#include "host/editor/EditorWindow.h"

#include "host/common/HostError.h"
#include "host/editor/EditorBreakpoints.h"
#include "host/editor/PublishDialog.h"
#include "host/files/FileOperations.h"
#include "host/files/RecordFile.h"
#include "host/files/RecordItems.h"
#include "host/files/WindowsPath.h"
#include "host/publish/PublishSetup.h"
#include "host/publish/PublishedLinks.h"
#include "platform/Characters.h"
#include "platform/FileLayer.h"
#include "platform/FileSystem.h"
#include "platform/win/OpenProgram.h"

#include <shellapi.h>

namespace {

// The first ten lines of a list in a question, each on a line of its own, so that its buttons stay on the screen.
CString FirstLines(const std::vector<CString>& lines)
{
    CString text;
    for (size_t i = 0; i < lines.size() && i < 10; ++i)
        text += u"\n" + lines[i];
    if (lines.size() > 10)
        text.AppendFormat(u"\n... and %u more", static_cast<unsigned>(lines.size() - 10));
    return text;
}

// A note on a link, naming the item by its text, as the designer knows it, not by its link's number.
CString ItemNote(const std::vector<CString>& items, const LinkNote& note)
{
    const CString text = note.link < static_cast<int>(items.size()) ? OneLineText(items[note.link]) : CString();
    return (note.warning ? CString(u"Warning: ") : CString()) + (text.IsEmpty() ? CString(u"An item without text") : u"\"" + text + u"\"")
        + u": " + note.text;
}

} // namespace

void CEditorWindow::Publish()
{
    const CString record = FullPath(m_document.Path());
    CPublishDialog dialog(this, LoadPublishChoices(record));
    if (dialog.DoModal() != IDOK)
        return;
    const PublishChoices& choices = dialog.m_choices;
    StorePublishChoices(record, choices);
    std::vector<CString> items;
    std::vector<LinkNote> notes;
    try {
        PublishSettings page;
        auto copy = PublishedCopy(page, record, choices);
        items = ItemTexts(*copy);
        // A folder typed as relative is the record's neighbour, wherever the editor was started from.
        page.out = FullPathFrom(ParentPath(record), choices.folder);
        const std::vector<LinkNote> missing = MissingLinkedFiles(*copy, page);
        if (!missing.empty()) {
            std::vector<CString> lines;
            for (const LinkNote& note : missing)
                lines.push_back(ItemNote(items, note));
            const CString question = u"These items link files that cannot be read:\n" + FirstLines(lines)
                + u"\n\nPublish the page without these files?";
            // Enter alone does not publish a page with links to nothing: No is the default.
            if (Ask(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
                ShowStatus(u"Not published");
                return;
            }
            page.allowMissingFiles = true;
        }
        // No is the designer's choice, not a failure: nothing is published and nothing reported as an error.
        const std::vector<CString> outside = OutsideLinkedFiles(*copy, page.linkBase);
        if (!outside.empty()) {
            if (!AllowOutsideFiles(outside)) {
                ShowStatus(u"Not published");
                return;
            }
            page.allowOutsideFiles = true;
        }
        notes = PublishObjectPage(*copy, page);
    } catch (const LinkedFilesError& e) {
        std::vector<CString> lines;
        for (const LinkNote& note : e.notes)
            lines.push_back(ItemNote(items, note));
        ShowError(u"The page was not published: these items link files that cannot be published with it.", FirstLines(lines).Mid(1));
        return;
    } catch (const HostError& e) {
        ShowError(u"The page was not published.", e.message);
        return;
    }
    ShowStatus(CString(u"Published into ") + choices.folder);
    // The whole result, which a status bar would cut at its width: where the page went, the files copied with it
    // and the warnings.
    std::vector<CString> lines;
    bool warned = false;
    for (const LinkNote& note : notes) {
        lines.push_back(ItemNote(items, note));
        warned = warned || note.warning;
    }
    Ask(u"The page was published into " + choices.folder + u".\n" + FirstLines(lines),
        MB_OK | (warned ? MB_ICONWARNING : MB_ICONINFORMATION));
}

CExtensionModule::ObjectPtr CEditorWindow::PublishedCopy(PublishSettings& page, const CString& record,
    const PublishChoices& choices) const
{
    if (m_settings.assets.IsEmpty())
        throw HostError { u"the editor was started without --assets DIR, the folder of the support files" };
    // A copy is published at the default breakpoint, so that the page's main style sheet has the default font
    // size whichever breakpoint the editor shows.
    auto copy = m_module.CreateObject();
    if (!copy)
        throw HostError { u"the module could not create an object" };
    LoadRecordBytes(*copy, RecordBytes(m_document.Object()));
    page.linkBase = ParentPath(record);
    ApplyPublishOptions(*copy, SplitOptions(m_settings.objectOptions), page, &m_settings.siteTexts);
    copy->LoadBreakpointData(kEditorBreakpoints[0].id, 0);
    page.title = choices.title;
    page.lang = choices.lang;
    page.label = choices.label;
    page.assets = m_settings.assets;
    page.media = EditorMediaBreakpoints();
    return copy;
}

void CEditorWindow::PreviewInBrowser()
{
    const CString record = FullPath(m_document.Path());
    CString pagePath;
    try {
        if (m_previewFolder.IsEmpty()) {
            wchar_t temp[MAX_PATH + 1] = {};
            const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
            if (length == 0 || length > MAX_PATH)
                throw HostError { u"the system names no folder for temporary files" };
            const CString folder = CString(reinterpret_cast<const char16_t*>(temp)) + u"corvane-preview-" + AfxUniqueNameSuffix();
            if (!AfxCreateDirectory(folder))
                throw HostError { folder + u": " + AfxSystemErrorText(GetLastError()) };
            m_previewFolder = folder;
        }
        // The document around the menu as the last Publish... chose it; the files the menu links go with it
        // as they can, since nothing leaves the editor's own folder.
        PublishSettings page;
        auto copy = PublishedCopy(page, record, LoadPublishChoices(record));
        page.out = m_previewFolder;
        page.allowMissingFiles = true;
        page.allowOutsideFiles = true;
        PublishObjectPage(*copy, page);
        pagePath = m_previewFolder + u"\\index.html";
    } catch (const HostError& e) {
        ShowError(u"The page could not be previewed.", e.message);
        return;
    }
    if (!IsOpenProgramRegistered(L".html")) {
        ShowError(u"No browser is registered to open web pages (.html) on this computer.",
            u"The page is in " + m_previewFolder + u"; open it from there, or set a default browser.");
        return;
    }
    const INT_PTR opened = reinterpret_cast<INT_PTR>(ShellExecuteW(m_hWnd, L"open", Wide(pagePath), nullptr, nullptr, SW_SHOWNORMAL));
    if (opened <= 32) {
        ShowError(u"The browser could not be started.", pagePath + u": " + AfxSystemErrorText(GetLastError()));
        return;
    }
    ShowStatus(u"Opened the preview in the browser");
}

void CEditorWindow::RemovePreview()
{
    if (m_previewFolder.IsEmpty())
        return;
    // Only what the publish wrote is there; a link, which it never makes, is left alone with its folder.
    const CFolderBounds bounds(m_previewFolder);
    std::vector<CString> folders { m_previewFolder };
    for (size_t i = 0; i < folders.size(); ++i) {
        const CString folder = folders[i];
        AfxListFolder(folder, [&](const FolderEntry& entry) {
            const CString path = folder + u"\\" + entry.name;
            if (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT)
                return;
            if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY)
                folders.push_back(path);
            else
                bounds.Delete(path);
        });
    }
    for (size_t i = folders.size(); i-- > 1;)
        bounds.RemoveFolder(folders[i]);
    AfxRemoveFolder(m_previewFolder);
    m_previewFolder.Empty();
}

bool CEditorWindow::AllowOutsideFiles(const std::vector<CString>& files) const
{
    const CString question = u"The menu links files from outside the record's folder:\n" + FirstLines(files)
        + u"\n\nPublish copies of them with the page?";
    return Ask(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}
