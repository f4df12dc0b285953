#include "inspect/OutputFile.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iterator>

namespace {

std::atomic<bool> s_interrupted { false };

BOOL WINAPI OnConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    s_interrupted = true;
    return TRUE;
}

const wchar_t* Wide(const CString& text) { return reinterpret_cast<const wchar_t*>(text.GetString()); }

// In the system's own words, as the native tool gives the C library's.
CString Reason(DWORD error)
{
    wchar_t buffer[512];
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, buffer,
        static_cast<DWORD>(std::size(buffer)), nullptr);
    while (n > 0 && (buffer[n - 1] == L'\r' || buffer[n - 1] == L'\n' || buffer[n - 1] == L'.' || buffer[n - 1] == L' '))
        --n;
    CString text(reinterpret_cast<const char16_t*>(buffer), static_cast<int>(n));
    if (text.IsEmpty())
        text.Format(u"system error %u", static_cast<unsigned>(error));
    return text;
}

// The new bytes in a file of their own, flushed to the disk; false with the last error set.
bool WriteNewFile(const CString& path, std::string_view bytes)
{
    HANDLE file = CreateFileW(Wide(path), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        const DWORD part = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
        DWORD written = 0;
        ok = WriteFile(file, bytes.data() + done, part, &written, nullptr) && written > 0;
        done += written;
    }
    ok = ok && FlushFileBuffers(file);
    const DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(error);
    return ok;
}

} // namespace

void WatchForInterrupt() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

bool WasInterrupted() { return s_interrupted; }

bool WriteOutputFile(const CString& path, std::string_view bytes, const char16_t* what, CString& error)
{
    const DWORD attributes = GetFileAttributesW(Wide(path));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error.Format(u"%s: cannot write the %s: a folder of that name stands there", path, what);
        return false;
    }
    // Windows refuses to replace a read-only file; Wine replaces it, so it is refused here on both.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        error.Format(u"%s: cannot write the %s: the file is read-only", path, what);
        return false;
    }
    CString temporary;
    bool written = false;
    for (int attempt = 0; attempt < 100 && !written; ++attempt) {
        temporary.Format(u"%s.writing-%08X%08X", path, static_cast<unsigned>(GetTickCount() * 2654435761u + attempt),
            static_cast<unsigned>(GetCurrentProcessId()));
        written = WriteNewFile(temporary, bytes);
        if (!written && GetLastError() != ERROR_FILE_EXISTS) {
            const DWORD reason = GetLastError();
            DeleteFileW(Wide(temporary));
            error.Format(u"%s: cannot write the %s: %s", path, what, Reason(reason));
            return false;
        }
    }
    if (!written) {
        error.Format(u"%s: cannot write the %s: no free name for the file beside it", path, what);
        return false;
    }
    if (WasInterrupted()) {
        DeleteFileW(Wide(temporary));
        error = u"interrupted";
        return false;
    }
    // Another program may hold the old file open a moment (a virus scanner, an indexer): a few tries.
    DWORD reason = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (MoveFileExW(Wide(temporary), Wide(path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        reason = GetLastError();
        if (reason != ERROR_ACCESS_DENIED && reason != ERROR_SHARING_VIOLATION && reason != ERROR_LOCK_VIOLATION)
            break;
        Sleep(100);
    }
    DeleteFileW(Wide(temporary));
    // Windows refuses to replace a file that is open as it refuses a read-only one.
    const CString why = reason == ERROR_ACCESS_DENIED ? CString(u"permission denied, or another program has the file open")
                                                      : Reason(reason);
    error.Format(u"%s: cannot write the %s: %s", path, what, why);
    return false;
}
