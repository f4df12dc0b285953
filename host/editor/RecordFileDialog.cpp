#include "host/editor/RecordFileDialog.h"

#include "host/files/WindowsPath.h"
#include "platform/win/CentreOnOwner.h"

#include <algorithm>
#include <commdlg.h>

namespace {

const wchar_t kRecordFilter[] = L"Tree menu records (*.bin)\0*.bin\0All files (*.*)\0*.*\0";
const wchar_t kPageFilter[] = L"Web pages (*.html; *.htm)\0*.html;*.htm\0All files (*.*)\0*.*\0";

CString PickFile(HWND owner, const CString& start, bool save, const wchar_t* filter, const wchar_t* extension,
    const wchar_t* title = nullptr)
{
    wchar_t file[MAX_PATH] = {};
    const CString name = start.Mid(std::max(start.ReverseFind(u'\\'), start.ReverseFind(u'/')) + 1);
    if (save && name.GetLength() < MAX_PATH)
        std::copy(Wide(name), Wide(name) + name.GetLength(), file);
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = extension;
    dialog.lpstrTitle = title;
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY
        | (save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST);
    const CCentreOnOwner centre(owner);
    if (!(save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)))
        return CString();
    return CString(reinterpret_cast<const char16_t*>(file));
}

} // namespace

CString PickRecord(HWND owner, const CString& start, bool save) { return PickFile(owner, start, save, kRecordFilter, L"bin"); }

CString PickPage(HWND owner) { return PickFile(owner, CString(), false, kPageFilter, L"html", L"Import menu from page"); }
