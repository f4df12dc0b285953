#include "host/editor/PublishDialog.h"

#include "host/editor/FileDialog.h"

#include "host/publish/PublishPage.h"
#include "host/files/WindowsPath.h"
#include "host/resources/HostResource.h"

#include "platform/win/DataExchange.h"
#include "platform/win/WinApp.h"

#include <commdlg.h>
#include <utility>

namespace {

const char16_t kSection[] = u"Publish";

// One profile entry per record and choice: the record's full path, "|" and the choice's name.
struct ChoiceEntry {
    const char16_t* name;
    CString PublishChoices::*field;
};
const ChoiceEntry kEntries[] = {
    { u"folder", &PublishChoices::folder },
    { u"title", &PublishChoices::title },
    { u"lang", &PublishChoices::lang },
    { u"label", &PublishChoices::label },
};

CString EntryName(const CString& record, const char16_t* name) { return record + u"|" + name; }

// The folder the user picks by choosing where the page's index.html goes; empty when cancelled.
CString PickFolder(HWND owner, const CString& start)
{
    FileDialogRequest request;
    request.filter = L"Web page (index.html)\0index.html\0";
    request.title = L"Publish the page into a folder";
    request.name = u"index.html";
    request.folder = start;
    request.save = true;
    request.flags = OFN_PATHMUSTEXIST;
    const CString file = AskForFile(owner, request);
    // A drive's root keeps its separator, as "C:" alone is the current folder on that drive.
    return file.IsEmpty() ? file : ParentPath(file);
}

} // namespace

PublishChoices LoadPublishChoices(const CString& record)
{
    PublishChoices choices;
    if (const CWinApp* app = AfxGetApp()) {
        for (const ChoiceEntry& entry : kEntries)
            choices.*entry.field = app->GetProfileString(kSection, EntryName(record, entry.name), choices.*entry.field);
    }
    return choices;
}

void StorePublishChoices(const CString& record, const PublishChoices& choices)
{
    if (CWinApp* app = AfxGetApp()) {
        for (const ChoiceEntry& entry : kEntries)
            app->WriteProfileString(kSection, EntryName(record, entry.name), choices.*entry.field);
    }
}

CPublishDialog::CPublishDialog(CWnd* parent, PublishChoices choices)
    : CDialog(IDD_HOST_PUBLISH, parent)
    , m_choices(std::move(choices))
{
}

void CPublishDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_PUBLISH_FOLDER, m_choices.folder);
    DDX_Text(dx, IDC_PUBLISH_TITLE, m_choices.title);
    DDX_Text(dx, IDC_PUBLISH_LANGUAGE, m_choices.lang);
    DDX_Text(dx, IDC_PUBLISH_LABEL, m_choices.label);
}

void CPublishDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_choices.folder.Trim();
    m_choices.lang.Trim();
    int refused = 0;
    const char16_t* why = nullptr;
    if (m_choices.folder.IsEmpty()) {
        refused = IDC_PUBLISH_FOLDER;
        why = u"Choose the folder to publish the page into.";
    } else if (!IsLanguageTag(m_choices.lang)) {
        refused = IDC_PUBLISH_LANGUAGE;
        why = u"The language is written as a language tag, such as en or de-CH.";
    }
    if (refused) {
        AfxMessageBox(why, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(refused));
        return;
    }
    EndDialog(IDOK);
}

void CPublishDialog::OnBrowse()
{
    UpdateData(TRUE);
    const CString folder = PickFolder(m_hWnd, m_choices.folder);
    if (folder.IsEmpty())
        return;
    m_choices.folder = folder;
    UpdateData(FALSE);
}

BEGIN_MESSAGE_MAP(CPublishDialog, CDialog)
ON_BN_CLICKED(IDC_PUBLISH_BROWSE, OnBrowse)
END_MESSAGE_MAP()
