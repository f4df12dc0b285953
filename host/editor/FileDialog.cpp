#include "host/editor/FileDialog.h"

#include "host/files/WindowsPath.h"
#include "platform/win/CentreOnOwner.h"
#include "platform/win/WideText.h"

#include <algorithm>
#include <commdlg.h>
#include <vector>

namespace {

// The longest path Windows takes, in characters with its terminator: a dialog whose buffer is shorter
// fails with FNERR_BUFFERTOOSMALL on a longer choice, which the editor would take for a cancel.
constexpr DWORD kLongestPath = 32768;

const wchar_t kRecordFilter[] = L"Tree menu records (*.bin)\0*.bin\0All files (*.*)\0*.*\0";
const wchar_t kPageFilter[] = L"Web pages (*.html; *.htm)\0*.html;*.htm\0All files (*.*)\0*.*\0";

} // namespace

CString AskForFile(HWND owner, const FileDialogRequest& request)
{
    std::vector<wchar_t> file(kLongestPath, L'\0');
    if (static_cast<DWORD>(request.name.GetLength()) < kLongestPath)
        std::copy(AfxW(request.name), AfxW(request.name) + request.name.GetLength(), file.begin());
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = request.filter;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = kLongestPath;
    dialog.lpstrInitialDir = request.folder.IsEmpty() ? nullptr : AfxW(request.folder);
    dialog.lpstrTitle = request.title;
    dialog.lpstrDefExt = request.defaultExtension;
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | request.flags;
    const CCentreOnOwner centre(owner);
    if (!(request.save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)))
        return CString();
    return CString(AfxU(file.data()));
}

CString PickRecord(HWND owner, const CString& start, bool save)
{
    FileDialogRequest request;
    request.filter = kRecordFilter;
    request.defaultExtension = L"bin";
    request.save = save;
    if (save)
        request.name = LastComponent(start);
    request.flags = save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST;
    return AskForFile(owner, request);
}

CString PickPage(HWND owner)
{
    FileDialogRequest request;
    request.filter = kPageFilter;
    request.defaultExtension = L"html";
    request.title = L"Import menu from page";
    request.flags = OFN_FILEMUSTEXIST;
    return AskForFile(owner, request);
}
