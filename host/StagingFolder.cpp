#include "StagingFolder.h"

#include "FileBytes.h"
#include "HostError.h"
#include "SystemError.h"
#include "WindowsPath.h"

#include <algorithm>

namespace {

const char16_t kMarker[] = u".publishing-";
const char16_t kLockFile[] = u"publish.lock";
constexpr int kSuffixDigits = 16;

bool IsHexDigits(const CString& text)
{
    if (text.GetLength() != kSuffixDigits)
        return false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

// Unshared and deleted when its last handle closes, so it goes with the process that holds it however
// that process ends.
HANDLE OpenLock(const CString& folder, DWORD disposition)
{
    return CreateFileW(Wide(JoinPath(folder, kLockFile)), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

bool DeleteContents(const CString& folder, const CString& keep)
{
    WIN32_FIND_DATAW found {};
    HANDLE search = FindFirstFileW(Wide(JoinPath(folder, u"*")), &found);
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    bool all = true;
    do {
        const CString name(reinterpret_cast<const char16_t*>(found.cFileName));
        if (name == u"." || name == u".." || name == keep)
            continue;
        const CString path = JoinPath(folder, name);
        const bool folderEntry
            = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
        if (folderEntry) {
            all = DeleteTree(path) && all;
        } else {
            SetFileAttributesW(Wide(path), FILE_ATTRIBUTE_NORMAL);
            all = DeleteFileW(Wide(path)) && all;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return all;
}

} // namespace

bool DeleteTree(const CString& folder)
{
    const bool contents = DeleteContents(folder, CString());
    return contents && RemoveDirectoryW(Wide(folder));
}

CStagingFolder::CStagingFolder(const CString& path, HANDLE lock)
    : m_strPath(path)
    , m_hLock(lock)
{
}

CStagingFolder::CStagingFolder(CStagingFolder&& other) noexcept
    : m_strPath(other.m_strPath)
    , m_hLock(other.m_hLock)
{
    other.m_hLock = INVALID_HANDLE_VALUE;
}

CStagingFolder::~CStagingFolder()
{
    if (m_hLock != INVALID_HANDLE_VALUE)
        CloseHandle(m_hLock);
}

CStagingFolder CStagingFolder::Create(const CString& target)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const CString path = target + kMarker + UniqueNameSuffix();
        if (!CreateDirectoryW(Wide(path), nullptr)) {
            const DWORD error = GetLastError();
            if (error == ERROR_ALREADY_EXISTS)
                continue;
            CString message;
            message.Format(u"%s: cannot create a folder beside it: %s", target, FileErrorText(error, path));
            throw HostError { message };
        }
        HANDLE lock = OpenLock(path, CREATE_NEW);
        const DWORD error = GetLastError();
        if (lock == INVALID_HANDLE_VALUE || !CreateDirectoryW(Wide(JoinPath(path, u"new")), nullptr)
            || !CreateDirectoryW(Wide(JoinPath(path, u"old")), nullptr)) {
            const DWORD why = lock == INVALID_HANDLE_VALUE ? error : GetLastError();
            if (lock != INVALID_HANDLE_VALUE)
                CloseHandle(lock);
            DeleteTree(path);
            CString message;
            message.Format(u"%s: cannot prepare a folder beside it: %s", target, SystemErrorText(why));
            throw HostError { message };
        }
        return CStagingFolder(path, lock);
    }
    CString message;
    message.Format(u"%s: no free name for a folder beside it", target);
    throw HostError { message };
}

std::optional<CStagingFolder> CStagingFolder::TakeOver(const CString& path)
{
    // A publish that still runs holds its lock unshared; one that ended left none, or one nobody holds.
    HANDLE lock = OpenLock(path, OPEN_ALWAYS);
    if (lock == INVALID_HANDLE_VALUE)
        return std::nullopt;
    return CStagingFolder(path, lock);
}

CString CStagingFolder::NewFiles() const { return JoinPath(m_strPath, u"new"); }
CString CStagingFolder::OldFiles() const { return JoinPath(m_strPath, u"old"); }
CString CStagingFolder::Journal() const { return JoinPath(m_strPath, u"journal.json"); }

bool CStagingFolder::Remove()
{
    const bool contents = DeleteContents(m_strPath, kLockFile);
    if (m_hLock != INVALID_HANDLE_VALUE)
        CloseHandle(m_hLock);
    m_hLock = INVALID_HANDLE_VALUE;
    return contents && RemoveDirectoryW(Wide(m_strPath));
}

std::vector<CString> StagingFoldersOf(const CString& target)
{
    std::vector<CString> folders;
    const CString parent = ParentPath(target);
    if (parent.IsEmpty())
        return folders;
    const CString prefix = LastComponent(target) + kMarker;
    WIN32_FIND_DATAW found {};
    HANDLE search = FindFirstFileW(Wide(JoinPath(parent, prefix + u"*")), &found);
    if (search == INVALID_HANDLE_VALUE)
        return folders;
    do {
        const CString name(reinterpret_cast<const char16_t*>(found.cFileName));
        // The search ignores case; a staging folder carries the target's name exactly.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name.Left(prefix.GetLength()) == prefix
            && IsHexDigits(name.Mid(prefix.GetLength())))
            folders.push_back(JoinPath(parent, name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(folders.begin(), folders.end());
    return folders;
}
