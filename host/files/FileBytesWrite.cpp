#include "host/files/FileBytes.h"

#include "host/files/FileNames.h"
#include "host/common/HostError.h"
#include "host/files/FileOperations.h"
#include "host/common/Interrupt.h"
#include "host/common/SystemError.h"
#include "host/files/WindowsPath.h"

#include <algorithm>
#include <atomic>

namespace {

const char16_t kTemporaryMark[] = u".writing-";

[[noreturn]] void Fail(const CString& path, const char16_t* what, const CString& why)
{
    CString message;
    message.Format(u"%s: cannot write the %s: %s", path, what, why);
    throw HostError { message };
}

// The new bytes in a file of their own beside the target; false with the error when they are not all there.
bool WriteNewFile(const CString& path, const BYTE* data, size_t size, DWORD& error)
{
    HANDLE file = CreateFileW(Wide(LongPath(path)), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    bool ok = true;
    for (size_t done = 0; ok && done < size;) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - done, 1 << 20));
        DWORD written = 0;
        // A disk that fills up first takes part of a chunk; the write after that says why.
        ok = WriteFile(file, data + done, chunk, &written, nullptr);
        if (ok && written == 0) {
            SetLastError(ERROR_DISK_FULL);
            ok = false;
        }
        done += written;
    }
    ok = ok && FlushFileBuffers(file);
    if (!ok)
        error = GetLastError();
    CloseHandle(file);
    return ok;
}

bool IsSuffix(const CString& text)
{
    bool hex = text.GetLength() == 16;
    for (int i = 0; i < text.GetLength() && hex; ++i)
        hex = (text[i] >= u'0' && text[i] <= u'9') || (text[i] >= u'A' && text[i] <= u'F');
    return hex;
}

// A kill between writing and renaming leaves the temporary file behind. The next write to the same target
// removes those that no run holds open any more: a write still under way holds its file unshared.
void RemoveLeftovers(const CString& path)
{
    const CString folder = ParentPath(FullPath(path));
    const CString prefix = LastComponent(path) + kTemporaryMark;
    WIN32_FIND_DATAW found {};
    HANDLE search = FindFirstFileW(Wide(JoinPath(folder, prefix + u"*")), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const CString name(reinterpret_cast<const char16_t*>(found.cFileName));
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            || name.GetLength() != prefix.GetLength() + 16 || name.Left(prefix.GetLength()).CompareNoCase(prefix) != 0
            || !IsSuffix(name.Mid(prefix.GetLength())))
            continue;
        HANDLE leftover = CreateFileW(Wide(JoinPath(folder, name)), DELETE, 0, nullptr, OPEN_EXISTING,
            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (leftover != INVALID_HANDLE_VALUE)
            CloseHandle(leftover);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

} // namespace

CString UniqueNameSuffix()
{
    static std::atomic<unsigned> s_counter { 0 };
    FILETIME now {};
    GetSystemTimePreciseAsFileTime(&now);
    LARGE_INTEGER ticks {};
    QueryPerformanceCounter(&ticks);
    const unsigned long long time = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    const unsigned long long value = time ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 44)
        ^ (static_cast<unsigned long long>(ticks.QuadPart) << 20) ^ (static_cast<unsigned long long>(++s_counter) << 56);
    CString text;
    text.Format(u"%08X%08X", static_cast<unsigned>(value >> 32), static_cast<unsigned>(value));
    return text;
}

void WriteFileBytes(const CString& path, const void* data, size_t size, const char16_t* what)
{
    const CString device = DeviceNameProblem(path);
    if (!device.IsEmpty())
        Fail(path, what, device);
    // Windows refuses to replace a read-only file; Wine replaces it, so it is refused here on both.
    const DWORD attributes = Attributes(LongPath(path));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        Fail(path, what, u"the file is read-only");
    RemoveLeftovers(path);
    CString temporary;
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; error == ERROR_FILE_EXISTS && attempt < 100; ++attempt) {
        temporary = path + kTemporaryMark + UniqueNameSuffix();
        error = ERROR_SUCCESS;
        if (WriteNewFile(temporary, static_cast<const BYTE*>(data), size, error))
            break;
        if (error != ERROR_FILE_EXISTS)
            DeleteEntry(temporary);
    }
    if (error != ERROR_SUCCESS)
        Fail(path, what, FileErrorText(error, temporary));
    try {
        StopIfInterrupted();
    } catch (const Interrupted&) {
        DeleteEntry(temporary);
        throw;
    }
    if (!RenameEntry(temporary, path, true)) {
        error = GetLastError();
        DeleteEntry(temporary);
        Fail(path, what, FileErrorText(error, path));
    }
}
