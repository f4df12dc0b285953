#include "host/files/OwnFiles.h"

#include "host/files/FileOperations.h"
#include "host/files/WindowsPath.h"
#include "platform/win/FileCalls.h"

namespace {

// Whether an open handle names the path: the same volume and the same path on it, letter case aside.
bool HandleNamesPath(HANDLE file, const CString& path)
{
    // The folder may be reached through a link of the user's; only the last name must be the entry itself.
    const CString folder = AfxResolvedPath(ParentPath(FullPath(path)));
    if (folder.IsEmpty())
        return false;
    const CString expected = JoinPath(folder, LastComponent(path));
    const CString actual = AfxResolvedPathOfHandle(file);
    return !actual.IsEmpty() && SameNameText(actual, expected);
}

} // namespace

HANDLE OpenOwnFile(const CString& path, DWORD access, DWORD share)
{
    HANDLE file = Calls().createFile(Wide(AfxLongPath(path)), access | FILE_READ_ATTRIBUTES, share, nullptr, OPEN_EXISTING,
        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return file;
    BY_HANDLE_FILE_INFORMATION information {};
    DWORD error = ERROR_SUCCESS;
    if (!GetFileInformationByHandle(file, &information))
        error = GetLastError();
    else if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        error = kThroughLinkError;
    else if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        error = ERROR_DIRECTORY;
    else if (!HandleNamesPath(file, path))
        error = kThroughLinkError;
    if (error == ERROR_SUCCESS)
        return file;
    Calls().closeHandle(file);
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

