#include "host/publish/PublishLock.h"

#include "host/files/FileOperations.h"
#include "host/common/HostError.h"
#include "host/common/SystemError.h"
#include "host/files/WindowsPath.h"
#include "platform/win/FileCalls.h"

namespace {

const char16_t kLockFile[] = u".publishing.lock";
constexpr ULONGLONG kRetryMilliseconds = 2000;

[[noreturn]] void Fail(const CString& path, DWORD error)
{
    CString message;
    message.Format(u"%s: cannot lock the folder for publishing: %s", path, AfxFileErrorText(error, path));
    throw HostError { message };
}

} // namespace

const char16_t* CPublishLock::FileName() { return kLockFile; }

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
    const CString path = JoinPath(folder, kLockFile);
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        HANDLE file = Calls().createFile(Wide(AfxLongPath(path)), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
            FILE_ATTRIBUTE_HIDDEN, nullptr);
        DWORD error = GetLastError();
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
        // its holder lets it go, or a scanner holds it) is tried again for a while.
        if (error == ERROR_SHARING_VIOLATION)
            return std::nullopt;
        if (error != ERROR_ACCESS_DENIED || GetTickCount64() - start >= kRetryMilliseconds)
            Fail(path, error);
        Sleep(50);
    }
}
