#include "platform/win/WindowsRulesDouble.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

FileCalls g_system {};
bool g_links = false;
std::vector<std::wstring> g_failReads, g_shortReads, g_denied, g_busy, g_full;
int g_busyRefusals = 0;

struct ReadFault {
    unsigned long long stopAt;  // half the file
    unsigned long long done;
    bool fails;  // fails with an error, or ends as if the file ended there
};

std::mutex g_lock;
std::map<HANDLE, std::wstring> g_openedAsLink;  // the link's own name on its volume
std::map<HANDLE, ReadFault> g_readFaults;
std::set<HANDLE> g_onAFullDisk;
std::map<HANDLE, std::wstring> g_searches;  // the folder each search lists

bool Same(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::wstring LastName(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring Parent(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool StartsWithAName(const std::vector<std::wstring>& names, const std::wstring& name)
{
    for (const std::wstring& known : names) {
        if (name.size() >= known.size() && Same(known, name.substr(0, known.size())))
            return true;
    }
    return false;
}

bool Named(const std::vector<std::wstring>& names, const std::wstring& name)
{
    for (const std::wstring& known : names) {
        if (Same(known, name))
            return true;
    }
    return false;
}

// The path on its volume, as Windows' file name information gives it ("\folder\name").
std::wstring OnVolume(const std::wstring& path)
{
    std::wstring rest = path;
    if (rest.compare(0, 4, L"\\\\?\\") == 0)
        rest = rest.substr(4);
    return rest.size() >= 2 && rest[1] == L':' ? rest.substr(2) : rest;
}

std::wstring ResolvedName(const std::wstring& path)
{
    HANDLE handle = g_system.createFile(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::wstring();
    std::vector<BYTE> buffer(sizeof(FILE_NAME_INFO) + 65536);
    auto* name = reinterpret_cast<FILE_NAME_INFO*>(buffer.data());
    std::wstring text;
    if (g_system.getFileInformationByHandleEx(handle, FileNameInfo, name, static_cast<DWORD>(buffer.size())))
        text.assign(name->FileName, name->FileNameLength / sizeof(wchar_t));
    g_system.closeHandle(handle);
    while (text.size() > 1 && text.back() == L'\\')
        text.pop_back();
    return text;
}

// What Wine does not show: a link to a file resolves to another name than its folder and its own.
bool IsLink(const std::wstring& path)
{
    const std::wstring folder = Parent(path);
    if (folder.empty() || LastName(path).empty())
        return false;
    const std::wstring resolved = ResolvedName(path);
    const std::wstring folderResolved = ResolvedName(folder);
    if (resolved.empty() || folderResolved.empty() || folderResolved.back() == L':')
        return false;
    const std::wstring expected = (folderResolved == L"\\" ? std::wstring() : folderResolved) + L"\\" + LastName(path);
    return !Same(resolved, expected);
}

DWORD Marked(const std::wstring& path, DWORD attributes)
{
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return attributes;
    if (g_links && IsLink(path))
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && Named(g_denied, LastName(path)))
        attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

bool InDeniedFolder(const std::wstring& path) { return Named(g_denied, LastName(Parent(path))); }

// Whether a call on a file of that name is refused now, as while another program holds it open.
bool RefusedAsBusy(const std::wstring& name)
{
    if (!Named(g_busy, LastName(name)))
        return false;
    const std::lock_guard<std::mutex> guard(g_lock);
    if (g_busyRefusals >= 3)
        return false;
    ++g_busyRefusals;
    return true;
}

HANDLE WINAPI CreateFileDouble(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
    DWORD flags, HANDLE templateFile)
{
    const std::wstring name(path);
    if (disposition != OPEN_EXISTING && disposition != TRUNCATE_EXISTING && InDeniedFolder(name)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (RefusedAsBusy(name)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
    }
    const bool asLink = g_links && (flags & FILE_FLAG_OPEN_REPARSE_POINT) && IsLink(name);
    HANDLE handle = g_system.createFile(path, access, share, security, disposition, flags, templateFile);
    if (handle == INVALID_HANDLE_VALUE)
        return handle;
    const std::lock_guard<std::mutex> guard(g_lock);
    if (asLink)
        g_openedAsLink[handle] = OnVolume(name);
    const bool fails = Named(g_failReads, LastName(name));
    if ((access & (GENERIC_WRITE | FILE_WRITE_DATA)) && StartsWithAName(g_full, LastName(name)))
        g_onAFullDisk.insert(handle);
    if ((access & (GENERIC_READ | FILE_READ_DATA)) && (fails || Named(g_shortReads, LastName(name)))) {
        LARGE_INTEGER size {};
        GetFileSizeEx(handle, &size);
        g_readFaults[handle] = { static_cast<unsigned long long>(size.QuadPart) / 2, 0, fails };
    }
    return handle;
}

BOOL WINAPI ReadFileDouble(HANDLE file, LPVOID buffer, DWORD count, LPDWORD read, LPOVERLAPPED overlapped)
{
    std::unique_lock<std::mutex> guard(g_lock);
    const auto fault = g_readFaults.find(file);
    if (fault == g_readFaults.end()) {
        guard.unlock();
        return g_system.readFile(file, buffer, count, read, overlapped);
    }
    ReadFault& state = fault->second;
    if (state.done >= state.stopAt) {
        if (read)
            *read = 0;
        if (!state.fails)
            return TRUE;
        SetLastError(ERROR_NETNAME_DELETED);
        return FALSE;
    }
    const DWORD allowed = static_cast<DWORD>(std::min<unsigned long long>(count, state.stopAt - state.done));
    DWORD got = 0;
    const BOOL ok = g_system.readFile(file, buffer, allowed, &got, overlapped);
    state.done += got;
    if (read)
        *read = got;
    return ok;
}

BOOL WINAPI WriteFileDouble(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written, LPOVERLAPPED overlapped)
{
    bool full = false;
    {
        const std::lock_guard<std::mutex> guard(g_lock);
        full = g_onAFullDisk.count(file) > 0;
    }
    if (full && count > 0) {
        if (written)
            *written = 0;
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    return g_system.writeFile(file, buffer, count, written, overlapped);
}

DWORD WINAPI GetFileAttributesDouble(LPCWSTR path)
{
    return Marked(path, g_system.getFileAttributes(path));
}

BOOL WINAPI GetFileAttributesExDouble(LPCWSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID information)
{
    if (!g_system.getFileAttributesEx(path, level, information))
        return FALSE;
    auto* data = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(information);
    data->dwFileAttributes = Marked(path, data->dwFileAttributes);
    return TRUE;
}

BOOL WINAPI GetFileInformationByHandleExDouble(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID information, DWORD size)
{
    std::wstring itself;
    {
        const std::lock_guard<std::mutex> guard(g_lock);
        const auto link = g_openedAsLink.find(file);
        if (link != g_openedAsLink.end())
            itself = link->second;
    }
    if (kind != FileNameInfo || itself.empty())
        return g_system.getFileInformationByHandleEx(file, kind, information, size);
    const DWORD bytes = static_cast<DWORD>(itself.size() * sizeof(wchar_t));
    if (size < sizeof(FILE_NAME_INFO) + bytes) {
        SetLastError(ERROR_MORE_DATA);
        return FALSE;
    }
    auto* name = static_cast<FILE_NAME_INFO*>(information);
    name->FileNameLength = bytes;
    itself.copy(name->FileName, itself.size());
    return TRUE;
}

void MarkFound(HANDLE search, WIN32_FIND_DATAW* found)
{
    std::wstring folder;
    {
        const std::lock_guard<std::mutex> guard(g_lock);
        folder = g_searches[search];
    }
    const std::wstring name(found->cFileName);
    if (name != L"." && name != L"..")
        found->dwFileAttributes = Marked(folder + L"\\" + name, found->dwFileAttributes);
}

HANDLE WINAPI FindFirstFileDouble(LPCWSTR pattern, LPWIN32_FIND_DATAW found)
{
    HANDLE search = g_system.findFirstFile(pattern, found);
    if (search == INVALID_HANDLE_VALUE)
        return search;
    {
        const std::lock_guard<std::mutex> guard(g_lock);
        g_searches[search] = Parent(pattern);
    }
    MarkFound(search, found);
    return search;
}

BOOL WINAPI FindNextFileDouble(HANDLE search, LPWIN32_FIND_DATAW found)
{
    if (!g_system.findNextFile(search, found))
        return FALSE;
    MarkFound(search, found);
    return TRUE;
}

BOOL WINAPI FindCloseDouble(HANDLE search)
{
    {
        const std::lock_guard<std::mutex> guard(g_lock);
        g_searches.erase(search);
    }
    return g_system.findClose(search);
}

BOOL WINAPI MoveFileDouble(LPCWSTR from, LPCWSTR to, DWORD flags)
{
    if (RefusedAsBusy(to)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    if (InDeniedFolder(to) || InDeniedFolder(from)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return g_system.moveFile(from, to, flags);
}

BOOL WINAPI CreateDirectoryDouble(LPCWSTR path, LPSECURITY_ATTRIBUTES security)
{
    if (InDeniedFolder(path)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return g_system.createDirectory(path, security);
}

BOOL WINAPI CloseHandleDouble(HANDLE handle)
{
    {
        const std::lock_guard<std::mutex> guard(g_lock);
        g_openedAsLink.erase(handle);
        g_readFaults.erase(handle);
        g_onAFullDisk.erase(handle);
    }
    return g_system.closeHandle(handle);
}

void ReadBehaviours(const std::wstring& text)
{
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(L';', start);
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring word = text.substr(start, end - start);
        const size_t equals = word.find(L'=');
        const std::wstring key = word.substr(0, equals);
        const std::wstring value = equals == std::wstring::npos ? std::wstring() : word.substr(equals + 1);
        if (key == L"links")
            g_links = true;
        else if (key == L"fail-read")
            g_failReads.push_back(value);
        else if (key == L"short-read")
            g_shortReads.push_back(value);
        else if (key == L"denied")
            g_denied.push_back(value);
        else if (key == L"busy")
            g_busy.push_back(value);
        else if (key == L"full")
            g_full.push_back(value);
        start = end + 1;
    }
}

} // namespace

FileCalls WindowsRulesDouble(const FileCalls& system, const wchar_t* behaviours)
{
    g_system = system;
    ReadBehaviours(behaviours);
    FileCalls calls = system;
    calls.createFile = CreateFileDouble;
    calls.readFile = ReadFileDouble;
    calls.writeFile = WriteFileDouble;
    calls.getFileAttributes = GetFileAttributesDouble;
    calls.getFileAttributesEx = GetFileAttributesExDouble;
    calls.getFileInformationByHandleEx = GetFileInformationByHandleExDouble;
    calls.findFirstFile = FindFirstFileDouble;
    calls.findNextFile = FindNextFileDouble;
    calls.findClose = FindCloseDouble;
    calls.moveFile = MoveFileDouble;
    calls.createDirectory = CreateDirectoryDouble;
    calls.closeHandle = CloseHandleDouble;
    return calls;
}
