#include "host/publish/PrivatePaths.h"

#include "host/files/WindowsPath.h"
#include "platform/Unicode.h"
#include "platform/win/WideText.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The Unix folders of the system and of running programs, as Wine shows a Unix disk (Z:\ for "/").
const char* const kUnixSystemFolders[] = { "/etc", "/proc", "/sys", "/dev", "/boot", "/run", "/var/lib", "/var/log" };

CString Variable(const wchar_t* name)
{
    wchar_t value[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableW(name, value, MAX_PATH);
    return n == 0 || n >= MAX_PATH ? CString() : CString(AfxU(value), static_cast<int>(n));
}

// The path as the Unix system under Wine names it, or empty on Windows itself.
std::string UnixName(const CString& path)
{
    using ToUnix = char*(CDECL*)(const wchar_t*);
    static const ToUnix toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix)
        return std::string();
    char* unix = toUnix(AfxW(path));
    if (!unix)
        return std::string();
    std::string text(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return text;
}

// The user's home under both names it has: the profile folder, and under Wine the Unix home it stands for.
std::vector<CString> HomeFolders()
{
    std::vector<CString> homes;
    const CString profile = Variable(L"USERPROFILE");
    if (!profile.IsEmpty()) {
        homes.push_back(FullPath(profile));
        homes.push_back(RealPath(profile));
    }
    const CString unixHome = Variable(L"WINEHOMEDIR");  // "\??\Z:\home\name"
    if (unixHome.Left(4) == u"\\??\\")
        homes.push_back(FullPath(unixHome.Mid(4)));
    return homes;
}

// The path as Windows reads it once the prefixes that only say how to read it are gone ("\\?\", "\\.\" and
// "\??\" before a drive or volume, "\\?\UNC\" before a share), "/" read as "\" and without separators at
// the end; prefixed tells whether it had one.
CString PlainSpelling(const CString& path, bool& prefixed)
{
    CString plain = path;
    plain.Replace(u'/', u'\\');
    prefixed = false;
    if (plain.Left(8).CompareNoCase(u"\\\\?\\UNC\\") == 0) {
        plain = u"\\\\" + plain.Mid(8);
    } else if (plain.Left(4) == u"\\\\?\\" || plain.Left(4) == u"\\\\.\\" || plain.Left(4) == u"\\??\\") {
        plain = plain.Mid(4);
        prefixed = true;
    }
    while (!plain.IsEmpty() && plain[plain.GetLength() - 1] == u'\\')
        plain = plain.Left(plain.GetLength() - 1);
    return plain;
}

// Why the path, in any of the spellings Windows takes, names the root of a drive, a volume or a network
// share; empty when it does not.
CString RootProblem(const CString& path)
{
    bool prefixed = false;
    const CString plain = PlainSpelling(path, prefixed);
    if (plain.Left(2) == u"\\\\") {
        // "\\server\share" and what is above it.
        int separators = 0;
        for (int i = 2; i < plain.GetLength(); ++i)
            separators += plain[i] == u'\\';
        return separators <= 1 ? CString(u"it is the root of a network share") : CString();
    }
    // "C:", or after a prefix any single name: "\\?\Volume{...}" is a volume's root as "\\?\C:" is.
    const bool drive = plain.GetLength() == 2 && plain[1] == u':';
    if (plain.IsEmpty() || drive || (prefixed && plain.Find(u'\\') < 0) || ParentPath(path).IsEmpty())
        return u"it is the root of a drive or of the file system";
    return CString();
}

bool SameFolder(const CString& a, const CString& b)
{
    return !a.IsEmpty() && !b.IsEmpty() && IsWithin(a, b) && a.GetLength() == b.GetLength();
}

} // namespace

CString OutputFolderProblem(const CString& folder)
{
    const CString real = Exists(folder) ? RealPath(folder) : CString();
    for (const CString& path : { folder, real }) {
        if (path.IsEmpty())
            continue;
        const CString root = RootProblem(path);
        if (!root.IsEmpty())
            return root;
        for (const CString& home : HomeFolders()) {
            if (SameFolder(path, home))
                return u"it is your home folder; publish into a folder of its own inside it";
        }
    }
    return CString();
}

CString PrivatePathReason(const CString& file, const CString& from)
{
    // Only below the folder the two share, so that a project kept in a hidden folder is not private for that.
    CString shared = from;
    while (!shared.IsEmpty() && !IsWithin(file, shared))
        shared = ParentPath(shared);
    for (int at = shared.IsEmpty() ? 0 : shared.GetLength(); at < file.GetLength();) {
        const int next = file.Find(u'\\', at + 1);
        const int stop = next < 0 ? file.GetLength() : next;
        CString name = file.Mid(at, stop - at);
        if (name.Left(1) == u"\\")
            name = name.Mid(1);
        const DWORD attributes = Attributes(file.Left(stop));
        const bool hidden = attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
        if (!name.IsEmpty() && name[name.GetLength() - 1] != u':' && (name[0] == u'.' || hidden))
            return u"\"" + file.Left(stop) + u"\" is hidden";
        at = stop;
    }
    wchar_t windows[MAX_PATH] = {};
    const UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
    const CString systemFolders[] = { CString(AfxU(windows), static_cast<int>(n < MAX_PATH ? n : 0)),
        Variable(L"ProgramData"), Variable(L"APPDATA"), Variable(L"LOCALAPPDATA") };
    for (const CString& system : systemFolders) {
        if (!system.IsEmpty() && IsWithin(file, FullPath(system)))
            return u"it lies in the folder " + FullPath(system) + u", which the system and its programs keep";
    }
    const std::string unix = UnixName(file);
    for (const char* system : kUnixSystemFolders) {
        const size_t length = std::strlen(system);
        if (unix.compare(0, length, system) == 0 && (unix.size() == length || unix[length] == '/'))
            return u"it lies in the system's folder " + Utf8ToUtf16(system);
    }
    return CString();
}
