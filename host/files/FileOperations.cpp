#include "host/files/FileOperations.h"

#include "host/files/WindowsPath.h"

#include <vector>

namespace {

constexpr ULONGLONG kRetryMilliseconds = 2000;
constexpr DWORD kRetryPause = 50;

// The failures that another program's open handle causes; they pass when it closes the file.
bool Transient(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

template <typename Operation> bool Retrying(Operation operation)
{
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        if (operation())
            return true;
        const DWORD error = GetLastError();
        if (!Transient(error) || GetTickCount64() - start >= kRetryMilliseconds) {
            SetLastError(error);
            return false;
        }
        Sleep(kRetryPause);
    }
}

bool SameText(const CString& a, const CString& b)
{
    return CompareStringOrdinal(Wide(a), a.GetLength(), Wide(b), b.GetLength(), TRUE) == CSTR_EQUAL;
}

// The path as the file system resolves it, every link followed: the volume and the path on it (Wine's
// GetFinalPathNameByHandle fails past 260 characters; the file name information does not). Empty when it
// cannot be opened.
CString FinalPath(const CString& path)
{
    HANDLE handle = CreateFileW(Wide(LongPath(path)), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return CString();
    std::vector<BYTE> buffer(sizeof(FILE_NAME_INFO) + 65536);
    auto* name = reinterpret_cast<FILE_NAME_INFO*>(buffer.data());
    BY_HANDLE_FILE_INFORMATION information {};
    const bool ok = GetFileInformationByHandle(handle, &information)
        && GetFileInformationByHandleEx(handle, FileNameInfo, name, static_cast<DWORD>(buffer.size()));
    CloseHandle(handle);
    if (!ok)
        return CString();
    CString text;
    text.Format(u"%08X:", static_cast<unsigned>(information.dwVolumeSerialNumber));
    text += CString(reinterpret_cast<const char16_t*>(name->FileName), static_cast<int>(name->FileNameLength / sizeof(wchar_t)));
    while (text.GetLength() > 10 && text[text.GetLength() - 1] == u'\\')
        text = text.Left(text.GetLength() - 1);
    return text;
}

} // namespace

CString LongPath(const CString& path)
{
    if (path.Left(4) == u"\\\\?\\" || path.IsEmpty())
        return path;
    // The long form is taken as written: ".." and "/" must be resolved first.
    const CString full = FullPath(path);
    if (full.Left(2) == u"\\\\")
        return full.Left(4) == u"\\\\.\\" ? full : u"\\\\?\\UNC\\" + full.Mid(2);
    return full.GetLength() >= 3 && full[1] == u':' ? u"\\\\?\\" + full : full;
}

bool RenameEntry(const CString& from, const CString& to, bool replace)
{
    const DWORD flags = replace ? MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH : 0;
    return Retrying([&] { return MoveFileExW(Wide(LongPath(from)), Wide(LongPath(to)), flags) != 0; });
}

bool DeleteEntry(const CString& file)
{
    return Retrying([&] { return DeleteFileW(Wide(LongPath(file))) != 0; });
}

bool RemoveFolder(const CString& folder)
{
    return Retrying([&] { return RemoveDirectoryW(Wide(LongPath(folder))) != 0; });
}

bool CreateFolder(const CString& folder)
{
    if (CreateDirectoryW(Wide(LongPath(folder)), nullptr))
        return true;
    // The error of the failed create, not the one IsFolder leaves behind, says why.
    const DWORD error = GetLastError();
    if (IsFolder(LongPath(folder)))
        return true;
    SetLastError(error);
    return false;
}

CFolderBounds::CFolderBounds(const CString& root)
    : m_strRoot(root)
    , m_strFinalRoot(FinalPath(root))
{
}

bool CFolderBounds::ThroughLink(const CString& path) const
{
    if (SameText(path, m_strRoot))
        return false;
    if (m_strFinalRoot.IsEmpty() || path.GetLength() <= m_strRoot.GetLength() || !SameText(path.Left(m_strRoot.GetLength()), m_strRoot))
        return true;
    // A missing entry is as safe as the folder it would be made in.
    CString existing = path;
    while (existing.GetLength() > m_strRoot.GetLength() && !Exists(LongPath(existing)))
        existing = ParentPath(existing);
    if (existing.GetLength() <= m_strRoot.GetLength())
        return false;
    const CString relative = existing.Mid(m_strRoot.GetLength());
    const CString expected = m_strFinalRoot + (relative[0] == u'\\' ? relative : u"\\" + relative);
    return !SameText(FinalPath(existing), expected);
}

bool CFolderBounds::Rename(const CString& from, const CString& to, bool replace) const
{
    if (ThroughLink(from) || ThroughLink(to)) {
        SetLastError(kThroughLinkError);
        return false;
    }
    return RenameEntry(from, to, replace);
}

bool CFolderBounds::Delete(const CString& file) const
{
    if (ThroughLink(file)) {
        SetLastError(kThroughLinkError);
        return false;
    }
    return DeleteEntry(file);
}

bool CFolderBounds::RemoveFolder(const CString& folder) const
{
    if (ThroughLink(folder)) {
        SetLastError(kThroughLinkError);
        return false;
    }
    return ::RemoveFolder(folder);
}
