#include "host/publish/PublishLock.h"

#include "host/files/FileOperations.h"
#include "host/files/OwnFiles.h"
#include "host/common/HostError.h"
#include "host/common/SystemError.h"
#include "host/files/WindowsPath.h"
#include "platform/win/FileCalls.h"
#include "shared/StagingFolderFormat.h"

namespace {

constexpr ULONGLONG kRetryMilliseconds = 2000;

[[noreturn]] void Fail(const CString& path, DWORD error)
{
    CString message;
    message.Format(u"%s: cannot lock the folder for publishing: %s", path, AfxFileErrorText(error, path));
    throw HostError { message };
}

[[noreturn]] void NotOurs(const CString& path)
{
    throw HostError { path + u": cannot lock the folder for publishing: something that this program did not make "
                             u"is at the lock's name (a link, or a file that is not empty); remove it if no publish "
                             u"into the folder is running" };
}

} // namespace

const char16_t* CPublishLock::FileName() { return kPublishLockName.data(); }

CPublishLock::CPublishLock(HANDLE file)
    : m_hFile(file)
{
}

CPublishLock::CPublishLock(CPublishLock&& other) noexcept
    : m_hFile(other.m_hFile)
{
    other.m_hFile = INVALID_HANDLE_VALUE;
}

CPublishLock::~CPublishLock()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    // Deleted while still locked, so that nobody takes a lock on a file that is about to go.
    FILE_DISPOSITION_INFO disposition { TRUE };
    SetFileInformationByHandle(m_hFile, FileDispositionInfo, &disposition, sizeof(disposition));
    Calls().closeHandle(m_hFile);
}

std::optional<CPublishLock> CPublishLock::Take(const CString& folder)
{
    const CString path = JoinPath(folder, CString(kPublishLockName.data(), static_cast<int>(kPublishLockName.size())));
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        // Made new, the file cannot be what a link at its name points to; one that is there already is taken only
        // when it is a lock this program made: a plain empty file, not a link.
        HANDLE file = Calls().createFile(Wide(AfxLongPath(path)), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_HIDDEN, nullptr);
        DWORD error = GetLastError();
        if (file == INVALID_HANDLE_VALUE && error == ERROR_FILE_EXISTS) {
            file = OpenOwnFile(path, GENERIC_READ | GENERIC_WRITE | DELETE, 0);
            error = GetLastError();
            // A holder that was finishing may delete the lock between the two opens (another Wine server does
            // not refuse the second): a name that went meanwhile is no stranger's file, and the next round makes
            // a new lock.
            const bool within = GetTickCount64() - start < kRetryMilliseconds;
            BY_HANDLE_FILE_INFORMATION information {};
            if (file != INVALID_HANDLE_VALUE && within && GetFileInformationByHandle(file, &information)
                && information.nNumberOfLinks == 0) {
                Calls().closeHandle(file);
                Sleep(10);
                continue;
            }
            LARGE_INTEGER size {};
            if (file != INVALID_HANDLE_VALUE && (!GetFileSizeEx(file, &size) || size.QuadPart != 0)) {
                Calls().closeHandle(file);
                NotOurs(path);
            }
            if (file == INVALID_HANDLE_VALUE && (error == kThroughLinkError || error == ERROR_DIRECTORY)) {
                if (within && !Exists(path)) {
                    Sleep(10);
                    continue;
                }
                NotOurs(path);
            }
        }
        if (file != INVALID_HANDLE_VALUE) {
            OVERLAPPED whole {};
            if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
                error = GetLastError();
                Calls().closeHandle(file);
                if (error == ERROR_LOCK_VIOLATION)
                    return std::nullopt;
                Fail(path, error);
            }
            // A holder that was finishing deleted the file we opened: its successor locks a new one.
            BY_HANDLE_FILE_INFORMATION information {};
            if (!GetFileInformationByHandle(file, &information) || information.nNumberOfLinks > 0
                || GetTickCount64() - start >= kRetryMilliseconds)
                return CPublishLock(file);
            Calls().closeHandle(file);
            continue;
        }
        // Only an open handle of another command refuses sharing; a file being deleted (access denied while
        // its holder lets it go, or a scanner holds it) is tried again for a while, and so is one that went
        // between the two opens. A name that stays there but cannot be opened is a link to nothing.
        if (error == ERROR_SHARING_VIOLATION)
            return std::nullopt;
        const bool gone = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        if (GetTickCount64() - start >= kRetryMilliseconds) {
            if (gone)
                NotOurs(path);
            Fail(path, error);
        }
        if (error != ERROR_ACCESS_DENIED && !gone)
            Fail(path, error);
        Sleep(50);
    }
}
