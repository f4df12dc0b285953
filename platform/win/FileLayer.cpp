#include "platform/FileLayer.h"

#include "platform/FileSystem.h"
#include "platform/win/FileCalls.h"
#include "platform/win/WideText.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <vector>

namespace {

constexpr ULONGLONG kRetryMilliseconds = 2000;
constexpr DWORD kRetryPause = 50;
const char16_t kTemporaryMark[] = u".writing-";

const wchar_t* Wide(const CString& text) { return AfxW(text.GetString()); }

bool SameText(const CString& a, const CString& b)
{
    return CompareStringOrdinal(Wide(a), a.GetLength(), Wide(b), b.GetLength(), TRUE) == CSTR_EQUAL;
}

// The failures that another program's open handle or byte-range lock causes; they pass when it lets go.
bool Transient(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

template <typename Operation> bool Retrying(Operation operation, bool (*transient)(DWORD) = Transient)
{
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        if (operation())
            return true;
        const DWORD error = GetLastError();
        if (!transient(error) || GetTickCount64() - start >= kRetryMilliseconds) {
            SetLastError(error);
            return false;
        }
        Sleep(kRetryPause);
    }
}

CString Parent(const CString& path)
{
    const int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
    if (slash < 0 || slash + 1 == path.GetLength())
        return CString();
    if (slash == 2 && path[1] == u':')
        return path.Left(3);
    return path.Left(slash);
}

CString Join(const CString& folder, const CString& name)
{
    return !folder.IsEmpty() && folder[folder.GetLength() - 1] == u'\\' ? folder + name : folder + u"\\" + name;
}

CString LastName(const CString& path) { return path.Mid(std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/')) + 1); }

CString Counted(const char16_t* format, unsigned long long done, unsigned long long size)
{
    CString text;
    text.Format(format, static_cast<unsigned long long>(done), static_cast<unsigned long long>(size));
    return text;
}

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
constexpr std::intptr_t kNoHandle = -1;  // INVALID_HANDLE_VALUE

bool IsSuffix(const CString& text)
{
    bool hex = text.GetLength() == 16;
    for (int i = 0; i < text.GetLength() && hex; ++i)
        hex = (text[i] >= u'0' && text[i] <= u'9') || (text[i] >= u'A' && text[i] <= u'F');
    return hex;
}

// A kill between writing and renaming leaves the new file behind; the next write to the same target removes
// those that no run holds open any more (a write under way holds its file unshared). Only a regular file of
// that name goes: a link there could point at anything.
void RemoveLeftovers(const CString& path)
{
    const CString full = AfxFullPath(path);
    const CString folder = Parent(full);
    if (folder.IsEmpty())
        return;
    const CString prefix = LastName(full) + kTemporaryMark;
    std::vector<CString> leftovers;
    AfxListFolder(folder, [&](const FolderEntry& entry) {
        if (!(entry.attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
            && entry.name.GetLength() == prefix.GetLength() + 16 && SameText(entry.name.Left(prefix.GetLength()), prefix)
            && IsSuffix(entry.name.Mid(prefix.GetLength())))
            leftovers.push_back(Join(folder, entry.name));
    });
    for (const CString& leftover : leftovers) {
        if (AfxIsLink(leftover))
            continue;
        // Opened as itself, so that even a link that came since is removed, not what it points to.
        HANDLE file = Calls().createFile(Wide(AfxLongPath(leftover)), DELETE, 0, nullptr, OPEN_EXISTING,
            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            Calls().closeHandle(file);
    }
}

struct Phrase {
    DWORD code;
    const char16_t* text;
};

// The failures a command meets with its files, in the program's own words.
const Phrase kSystemErrors[] = {
    { ERROR_FILE_NOT_FOUND, u"no such file" },
    { ERROR_PATH_NOT_FOUND, u"the folder does not exist" },
    { ERROR_ACCESS_DENIED, u"permission denied" },
    { ERROR_SHARING_VIOLATION, u"another program has the file open" },
    { ERROR_LOCK_VIOLATION, u"another program has locked the file" },
    { ERROR_DISK_FULL, u"the disk is full" },
    { ERROR_HANDLE_DISK_FULL, u"the disk is full" },
    { ERROR_WRITE_PROTECT, u"the disk is write-protected" },
    { ERROR_FILE_EXISTS, u"a file of that name exists" },
    { ERROR_ALREADY_EXISTS, u"a file or folder of that name exists" },
    { ERROR_INVALID_NAME, u"the name is not valid here" },
    { ERROR_FILENAME_EXCED_RANGE, u"the path is too long" },
    { ERROR_DIRECTORY, u"it is not a folder" },
    { ERROR_DIR_NOT_EMPTY, u"the folder is not empty" },
    { ERROR_NOT_ENOUGH_MEMORY, u"not enough memory" },
    { ERROR_OUTOFMEMORY, u"not enough memory" },
    { ERROR_NOT_SAME_DEVICE, u"the files are on different drives" },
    { ERROR_CANNOT_MAKE, u"the folder or file cannot be made" },
    { ERROR_NETNAME_DELETED, u"the network name is no longer available" },
    { kThroughLinkError, u"the path runs through a link to somewhere else" },
};

// The system's own text for codes the table does not hold, without its full stop and line end.
CString SystemMessage(DWORD code)
{
    wchar_t buffer[512] = {};
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer, 512, nullptr);
    while (n > 0 && (buffer[n - 1] == L'\r' || buffer[n - 1] == L'\n' || buffer[n - 1] == L'.' || buffer[n - 1] == L' '))
        --n;
    return CString(AfxU(buffer), static_cast<int>(n));
}

} // namespace

CString AfxFullPath(const CString& path)
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetFullPathNameW(Wide(path), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
        if (n == 0)
            return path;
        if (n < buffer.size()) {
            CString full(AfxU(buffer.data()), static_cast<int>(n));
            // "C:\" keeps its separator; any other folder loses it.
            while (full.GetLength() > 3 && full[full.GetLength() - 1] == u'\\')
                full = full.Left(full.GetLength() - 1);
            return full;
        }
        buffer.resize(n);
    }
}

CString AfxLongPath(const CString& path)
{
    if (path.Left(4) == u"\\\\?\\" || path.IsEmpty())
        return path;
    // The long form is taken as written: ".." and "/" must be resolved first.
    const CString full = AfxFullPath(path);
    if (full.Left(2) == u"\\\\")
        return full.Left(4) == u"\\\\.\\" || full.Left(4) == u"\\\\?\\" ? full : u"\\\\?\\UNC\\" + full.Mid(2);
    return full.GetLength() >= 3 && full[1] == u':' ? u"\\\\?\\" + full : full;
}

void CInputFile::Close()
{
    if (m_hFile != kNoHandle)
        Calls().closeHandle(AsHandle(m_hFile));
    m_hFile = kNoHandle;
}

CString CInputFile::OpenUpTo(const char16_t* path, std::uint64_t limit)
{
    Close();
    m_nSize = m_nDone = 0;
    m_Start.clear();
    m_strProblem.Empty();
    const CString longPath = AfxLongPath(path);
    const FileStatus status = AfxGetFileStatus(longPath);
    CString problem = AfxInputFileProblem(status);
    if (!problem.IsEmpty())
        return problem;
    if (status.size > limit)
        return Counted(u"it holds %llu bytes, more than the %llu it can have", status.size, limit);
    HANDLE file = INVALID_HANDLE_VALUE;
    const bool opened = Retrying([&] {
        file = Calls().createFile(Wide(longPath), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        return file != INVALID_HANDLE_VALUE;
    });
    if (!opened)
        return u"it cannot be opened: " + AfxSystemErrorText(GetLastError());
    LARGE_INTEGER size {};
    if (!GetFileSizeEx(file, &size) || static_cast<std::uint64_t>(size.QuadPart) > limit) {
        Calls().closeHandle(file);
        return Counted(u"it holds %llu bytes, more than the %llu it can have", static_cast<std::uint64_t>(size.QuadPart), limit);
    }
    m_hFile = reinterpret_cast<std::intptr_t>(file);
    m_nSize = static_cast<std::uint64_t>(size.QuadPart);
    m_strFileName = path;
    return CString();
}

UINT CInputFile::ReadSome(BYTE* buffer, UINT count)
{
    if (m_hFile == kNoHandle || !m_strProblem.IsEmpty() || m_nDone >= m_nSize)
        return 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::uint64_t>({ count, m_nSize - m_nDone, 1 << 20 }));
    DWORD read = 0;
    // A byte-range lock refuses the read for a while; anything else ends it.
    const bool ok = Retrying([&] { return Calls().readFile(AsHandle(m_hFile), buffer, chunk, &read, nullptr) != FALSE; },
        [](DWORD error) { return error == ERROR_LOCK_VIOLATION; });
    if (!ok) {
        const DWORD error = GetLastError();
        m_strProblem = Counted(u"reading stopped after %llu of its %llu bytes: ", m_nDone, m_nSize) + AfxSystemErrorText(error);
        Close();
        return 0;
    }
    if (read == 0) {
        m_strProblem = Counted(u"it ended after %llu of the %llu bytes it had when it was opened", m_nDone, m_nSize);
        Close();
        return 0;
    }
    m_nDone += read;
    return read;
}

CString AfxWriteNameProblem(const CString& path)
{
    int last = -1;
    for (int i = 0; i < path.GetLength(); ++i) {
        if (path[i] == u'\\' || path[i] == u'/')
            last = i;
    }
    // "C:" and the long forms' "\\?\" and "\\.\" keep their own ":" and "?".
    const CString name = path.Mid(last + 1);
    if (name.Find(u':') >= 0 && !(last < 0 && name.GetLength() == 2))
        return u"a \":\" in a file name names a stream of another file on Windows; choose another name";
    return CString();
}

CString AfxUniqueNameSuffix()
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

void CFileBeside::Close()
{
    if (m_hFile != kNoHandle)
        Calls().closeHandle(AsHandle(m_hFile));
    m_hFile = kNoHandle;
    if (!m_strTemporary.IsEmpty())
        AfxDeleteEntry(m_strTemporary);
    m_strTemporary.Empty();
}

CString CFileBeside::OpenBeside(const char16_t* target)
{
    Close();
    m_nWritten = 0;
    m_strReason.Empty();
    const CString path(target);
    const CString name = AfxWriteNameProblem(path);
    if (!name.IsEmpty())
        return name;
    const DWORD attributes = AfxEntryAttributes(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return u"a folder of that name stands there";
    // Windows refuses to replace a read-only file; Wine replaces it, so it is refused here on both.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return u"the file is read-only";
    RemoveLeftovers(path);
    CString temporary;
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; error == ERROR_FILE_EXISTS && attempt < 100; ++attempt) {
        temporary = path + kTemporaryMark + AfxUniqueNameSuffix();
        // Unshared while it is written, so that no other write takes it for a leftover.
        HANDLE file = Calls().createFile(Wide(AfxLongPath(temporary)), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            m_hFile = reinterpret_cast<std::intptr_t>(file);
            m_strTemporary = temporary;
            m_strTarget = m_strFileName = path;
            return CString();
        }
        error = GetLastError();
    }
    return AfxFileErrorText(error, temporary);
}

// The new file goes before the error is put in words, so that they are about the error, not the file.
void CFileBeside::GiveUp(int error)
{
    const CString temporary = m_strTemporary;
    Close();
    m_strReason = AfxFileErrorText(static_cast<DWORD>(error), temporary);
}

bool CFileBeside::Put(const BYTE* bytes, size_t size)
{
    if (m_hFile == kNoHandle) {
        if (m_strReason.IsEmpty())
            m_strReason = u"the file is not open";
        return false;
    }
    for (size_t done = 0; done < size;) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - done, 1 << 20));
        DWORD written = 0;
        // A disk that fills up first takes part of a chunk; the write after that says why.
        bool ok = Calls().writeFile(AsHandle(m_hFile), bytes + done, chunk, &written, nullptr);
        if (ok && written == 0) {
            SetLastError(ERROR_DISK_FULL);
            ok = false;
        }
        if (!ok) {
            GiveUp(GetLastError());
            return false;
        }
        done += written;
        m_nWritten += written;
    }
    return true;
}

FileWriteResult CFileBeside::Commit(bool (*goOn)())
{
    if (m_hFile == kNoHandle)
        return { FileWriteResult::failed, m_strReason.IsEmpty() ? CString(u"the file is not open") : m_strReason };
    if (!FlushFileBuffers(AsHandle(m_hFile))) {
        GiveUp(GetLastError());
        return { FileWriteResult::failed, m_strReason };
    }
    Calls().closeHandle(AsHandle(m_hFile));
    m_hFile = kNoHandle;
    if (goOn && !goOn()) {
        Close();
        return { FileWriteResult::interrupted, u"interrupted" };
    }
    if (!AfxRenameEntry(m_strTemporary, m_strTarget, true)) {
        const DWORD error = GetLastError();
        Close();
        return { FileWriteResult::failed, AfxFileErrorText(error, m_strTarget) };
    }
    m_strTemporary.Empty();
    return { FileWriteResult::written, CString() };
}

bool AfxRenameEntry(const CString& from, const CString& to, bool replace)
{
    const DWORD flags = replace ? MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH : 0;
    return Retrying([&] { return Calls().moveFile(Wide(AfxLongPath(from)), Wide(AfxLongPath(to)), flags) != 0; });
}

bool AfxDeleteEntry(const CString& file)
{
    return Retrying([&] { return Calls().deleteFile(Wide(AfxLongPath(file))) != 0; });
}

bool AfxRemoveFolder(const CString& folder)
{
    // A file deleted while another program holds it open keeps its name in the folder until it is closed.
    return Retrying([&] { return Calls().removeDirectory(Wide(AfxLongPath(folder))) != 0; },
        [](DWORD error) { return Transient(error) || error == ERROR_DIR_NOT_EMPTY; });
}

bool AfxCreateFolder(const CString& folder)
{
    if (Calls().createDirectory(Wide(AfxLongPath(folder)), nullptr))
        return true;
    // The error of the failed create, not the one the look that follows leaves behind, says why.
    const DWORD error = GetLastError();
    const DWORD attributes = AfxEntryAttributes(folder);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return true;
    SetLastError(error);
    return false;
}

DWORD AfxEntryAttributes(const CString& path) { return Calls().getFileAttributes(Wide(AfxLongPath(path))); }

CString AfxResolvedPathOfHandle(HANDLE handle)
{
    std::vector<BYTE> buffer(sizeof(FILE_NAME_INFO) + 65536);
    auto* name = reinterpret_cast<FILE_NAME_INFO*>(buffer.data());
    BY_HANDLE_FILE_INFORMATION information {};
    // Wine's GetFinalPathNameByHandle fails past 260 characters; the file name information does not.
    if (!GetFileInformationByHandle(handle, &information)
        || !Calls().getFileInformationByHandleEx(handle, FileNameInfo, name, static_cast<DWORD>(buffer.size())))
        return CString();
    CString text;
    text.Format(u"%08X:", static_cast<unsigned>(information.dwVolumeSerialNumber));
    text += CString(AfxU(name->FileName), static_cast<int>(name->FileNameLength / sizeof(wchar_t)));
    while (text.GetLength() > 10 && text[text.GetLength() - 1] == u'\\')
        text = text.Left(text.GetLength() - 1);
    return text;
}

CString AfxResolvedPath(const CString& path)
{
    HANDLE handle = Calls().createFile(Wide(AfxLongPath(path)), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return CString();
    const CString text = AfxResolvedPathOfHandle(handle);
    Calls().closeHandle(handle);
    return text;
}

bool AfxIsLink(const CString& path)
{
    const DWORD attributes = AfxEntryAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return true;
    const CString full = AfxFullPath(path);
    const CString folder = Parent(full);
    if (folder.IsEmpty())
        return false;
    const CString resolved = AfxResolvedPath(full);
    const CString folderResolved = AfxResolvedPath(folder);
    if (resolved.IsEmpty() || folderResolved.IsEmpty())
        return false;
    return !SameText(resolved, Join(folderResolved, LastName(full)));
}

bool AfxListFolderEntries(const CString& folder, void (*found)(const FolderEntry&, void*), void* context)
{
    WIN32_FIND_DATAW data {};
    HANDLE search = Calls().findFirstFile(Wide(AfxLongPath(Join(folder, u"*"))), &data);
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        const CString name(AfxU(data.cFileName));
        if (name != u"." && name != u"..")
            found({ name, data.dwFileAttributes }, context);
    } while (Calls().findNextFile(search, &data));
    Calls().findClose(search);
    return true;
}

CString AfxSystemErrorText(DWORD error)
{
    for (const Phrase& phrase : kSystemErrors) {
        if (phrase.code == error)
            return phrase.text;
    }
    const CString text = SystemMessage(error);
    CString code;
    code.Format(u"error %u", static_cast<unsigned>(error));
    return text.IsEmpty() ? code : text + u" (" + code + u")";
}

CString AfxFileErrorText(DWORD error, const CString& path)
{
    const DWORD attributes = AfxEntryAttributes(path);
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        && (error == ERROR_ACCESS_DENIED || error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS))
        return u"a folder of that name stands there";
    if (error == ERROR_ACCESS_DENIED && exists && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // Windows refuses to replace or delete a file that another program holds open without delete
        // sharing with the same error as a file it may not touch.
        return attributes & FILE_ATTRIBUTE_READONLY ? CString(u"the file is read-only")
                                                    : CString(u"permission denied, or another program has the file open");
    }
    return AfxSystemErrorText(error);
}
