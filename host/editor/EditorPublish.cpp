// The editor's Publish command: a copy of the object at the default breakpoint, published as the publish verb
// publishes it, after asking about linked files that cannot be read or lie outside the record's folder.
#include "host/editor/EditorWindow.h"

#include "host/common/HostError.h"
#include "host/editor/EditorBreakpoints.h"
#include "host/editor/PublishDialog.h"
#include "host/files/RecordFile.h"
#include "host/files/WindowsPath.h"
#include "host/publish/PublishSetup.h"
#include "host/publish/PublishedLinks.h"

void CEditorWindow::Publish()
{
    const CString record = FullPath(m_document.Path());
    CPublishDialog dialog(this, LoadPublishChoices(record));
    if (dialog.DoModal() != IDOK)
        return;
    const PublishChoices& choices = dialog.m_choices;
    StorePublishChoices(record, choices);
    std::vector<CString> warnings;
    try {
        if (m_settings.assets.IsEmpty())
            throw HostError { u"the editor was started without --assets DIR, the folder of the support files" };
        // A copy is published at the default breakpoint, so that the page's main style sheet has the
        // default font size whichever breakpoint the editor shows.
        auto copy = m_module.CreateObject();
        if (!copy)
            throw HostError { u"the module could not create an object" };
        LoadRecordBytes(*copy, RecordBytes(m_document.Object()));
        PublishSettings page;
        page.linkBase = ParentPath(record);
        ApplyPublishOptions(*copy, SplitOptions(m_settings.objectOptions), page, &m_settings.siteTexts);
        copy->LoadBreakpointData(kEditorBreakpoints[0].id, 0);
        // A folder typed as relative is the record's neighbour, wherever the editor was started from.
        page.out = FullPathFrom(ParentPath(record), choices.folder);
        page.title = choices.title;
        page.lang = choices.lang;
        page.label = choices.label;
        page.assets = m_settings.assets;
        page.media = EditorMediaBreakpoints();
        const std::vector<CString> missing = MissingLinkedFiles(*copy, page);
        if (!missing.empty()) {
            CString question = u"These links name files that cannot be read:\n";
            for (const CString& line : missing)
                question += u"\n" + line;
            question += u"\n\nPublish the page without these files?";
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
        warnings = PublishObjectPage(*copy, page);
    } catch (const HostError& e) {
        ShowError(u"The page was not published.", e.message);
        return;
    }
    CString status = CString(u"Published into ") + choices.folder;
    for (const CString& warning : warnings)
        status += u"; " + warning;
    ShowStatus(status);
}

bool CEditorWindow::AllowOutsideFiles(const std::vector<CString>& files) const
{
    CString question(u"The menu links files from outside the record's folder:\n");
    for (size_t i = 0; i < files.size() && i < 10; ++i)
        question += u"\n" + files[i];
    if (files.size() > 10)
        question.AppendFormat(u"\n... and %u more", static_cast<unsigned>(files.size() - 10));
    question += u"\n\nPublish copies of them with the page?";
    return Ask(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}
