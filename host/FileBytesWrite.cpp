/*
 * Replaces a file in one step: the bytes go to a new file beside the target, which is then renamed
 * over it, so a failure while writing leaves the old content in place. WriteFileBytes refuses
 * device names, picks a temporary name with UniqueNameSuffix and has WriteNewFile fill it. The
 * last interruption check comes just before the rename. If the rename fails, the temporary is
 * deleted and ReplaceFailure words the reason that Fail throws.
 */
#include "FileBytes.h"

#include "FileNames.h"
#include "HostError.h"
#include "FileOperations.h"
#include "Interrupt.h"
#include "SystemError.h"
#include "WindowsPath.h"

#include <algorithm>
#include <atomic>

namespace {

[[noreturn]] void Fail(const CString& path, const char16_t* what, const CString& why)
{
    CString message;
    message.Format(u"%s: cannot write the %s: %s", path, what, why);
    throw HostError { message };
}

// Why the finished file could not take the target's place.
CString ReplaceFailure(const CString& path, DWORD error)
{
    const DWORD attributes = GetFileAttributesW(Wide(path));
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing file would
    // pass for a folder.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return u"a folder of that name stands there";
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return u"the file is read-only";
    return SystemErrorText(error);
}

// The new bytes in a file of their own beside the target; false with the error when they are not all there.
bool WriteNewFile(const CString& path, const BYTE* data, size_t size, DWORD& error)
{
    // CREATE_NEW fails on an existing name, so another writer's file is not overwritten.
    HANDLE file = CreateFileW(Wide(LongPath(path)), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    bool ok = true;
    for (size_t done = 0; ok && done < size;) {
        // At most 1 MiB per call, which also fits a DWORD: 2,500,000 bytes go out as 1,048,576,
        // 1,048,576 and 402,848.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - done, 1 << 20));
        DWORD written = 0;
        ok = WriteFile(file, data + done, chunk, &written, nullptr) && written == chunk;
        done += written;
    }
    ok = ok && FlushFileBuffers(file);
    // Read before CloseHandle, which may change the thread's last error.
    if (!ok)
        error = GetLastError();
    CloseHandle(file);
    return ok;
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
    // The counter sits in the top byte and so repeats after 256 calls; the clocks and the process
    // id supply the rest. A clash stays possible, and WriteFileBytes then tries another name.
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
    CString temporary;
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; error == ERROR_FILE_EXISTS && attempt < 100; ++attempt) {
        temporary = path + u".writing-" + UniqueNameSuffix();
        error = ERROR_SUCCESS;
        if (WriteNewFile(temporary, static_cast<const BYTE*>(data), size, error))
            break;
        // After ERROR_FILE_EXISTS the file belongs to someone else and must stay.
        if (error != ERROR_FILE_EXISTS)
            DeleteEntry(temporary);
    }
    if (error != ERROR_SUCCESS)
        Fail(path, what, SystemErrorText(error));
    try {
        StopIfInterrupted();
    } catch (const Interrupted&) {
        DeleteEntry(temporary);
        throw;
    }
    if (!RenameEntry(temporary, path, true)) {
        // Saved before DeleteEntry can overwrite it.
        error = GetLastError();
        DeleteEntry(temporary);
        Fail(path, what, ReplaceFailure(path, error));
    }
}
