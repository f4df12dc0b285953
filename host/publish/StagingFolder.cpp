#include "host/publish/StagingFolder.h"

#include "host/files/FileBytes.h"
#include "host/files/OwnFiles.h"
#include "host/common/HostError.h"
#include "host/common/SystemError.h"
#include "host/files/WindowsPath.h"

#include <algorithm>

namespace {

const char16_t kPrefix[] = u".publishing";
const char16_t kFolderPrefix[] = u".publishing-";
const char16_t kMarkerFile[] = u"staging.marker";
const char kMarkerText[] = "A staging folder of a Corvane publish.\r\n";
constexpr int kSuffixDigits = 16;

bool SameText(const CString& a, const CString& b)
{
    return CompareStringOrdinal(Wide(a), a.GetLength(), Wide(b), b.GetLength(), TRUE) == CSTR_EQUAL;
}

bool IsHexDigits(const CString& text)
{
    if (text.GetLength() != kSuffixDigits)
        return false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

bool IsStagingFolderName(const CString& name)
{
    const int prefix = static_cast<int>(std::size(kFolderPrefix)) - 1;
    return SameText(name.Left(prefix), kFolderPrefix) && IsHexDigits(name.Mid(prefix));
}

// The marker is made only where the folder was just made, and never replaces a file.
bool MakeMarker(const CString& folder)
{
    HANDLE file = CreateFileW(Wide(LongPath(JoinPath(folder, kMarkerFile))), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, kMarkerText, sizeof(kMarkerText) - 1, &written, nullptr) && written == sizeof(kMarkerText) - 1;
    CloseHandle(file);
    return ok;
}

// Only a plain file of the marker's size is read at all.
bool HasMarker(const CFolderBounds& bounds, const CString& folder)
{
    const CString marker = JoinPath(folder, kMarkerFile);
    if (bounds.ThroughLink(marker))
        return false;
    const std::optional<std::string> bytes = ReadOwnFile(marker, sizeof(kMarkerText) - 1);
    return bytes && *bytes == kMarkerText;
}

bool DeleteContents(const CFolderBounds& bounds, const CString& folder)
{
    WIN32_FIND_DATAW found {};
    HANDLE search = FindFirstFileW(Wide(LongPath(JoinPath(folder, u"*"))), &found);
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    bool all = true;
    do {
        const CString name(reinterpret_cast<const char16_t*>(found.cFileName));
        if (name == u"." || name == u"..")
            continue;
        const CString path = JoinPath(folder, name);
        // A link is left where it is: what it points to is not the publish's. Windows shows a link as a
        // reparse point; Wine shows a link to a file as the file, which only the path it resolves to gives away.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || bounds.ThroughLink(path)) {
            all = false;
            continue;
        }
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            all = DeleteContents(bounds, path) && bounds.RemoveFolder(path) && all;
        } else {
            SetFileAttributesW(Wide(LongPath(path)), FILE_ATTRIBUTE_NORMAL);
            all = bounds.Delete(path) && all;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return all;
}

} // namespace

bool IsStagingName(const CString& name)
{
    const int prefix = static_cast<int>(std::size(kPrefix)) - 1;
    return SameText(name.Left(prefix), kPrefix);
}

CStagingFolder::CStagingFolder(const CFolderBounds& target, const CString& path)
    : m_Target(target)
    , m_strPath(path)
{
}

CStagingFolder CStagingFolder::Create(const CFolderBounds& target)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const CString path = JoinPath(target.Root(), kFolderPrefix + UniqueNameSuffix());
        if (!CreateDirectoryW(Wide(LongPath(path)), nullptr)) {
            const DWORD error = GetLastError();
            if (error == ERROR_ALREADY_EXISTS)
                continue;
            CString message;
            message.Format(u"%s: cannot create a staging folder in it: %s", target.Root(), FileErrorText(error, path));
            throw HostError { message };
        }
        const CStagingFolder staging(target, path);
        if (!MakeMarker(path) || !CreateDirectoryW(Wide(LongPath(staging.NewFiles())), nullptr)
            || !CreateDirectoryW(Wide(LongPath(staging.OldFiles())), nullptr)) {
            const DWORD why = GetLastError();
            staging.Remove();
            CString message;
            message.Format(u"%s: cannot prepare a staging folder in it: %s", target.Root(), SystemErrorText(why));
            throw HostError { message };
        }
        return staging;
    }
    CString message;
    message.Format(u"%s: no free name for a staging folder in it", target.Root());
    throw HostError { message };
}

CString CStagingFolder::NewFiles() const { return JoinPath(m_strPath, u"new"); }
CString CStagingFolder::OldFiles() const { return JoinPath(m_strPath, u"old"); }
CString CStagingFolder::Journal() const { return JoinPath(m_strPath, u"journal.json"); }

bool CStagingFolder::Remove() const
{
    if (m_Target.ThroughLink(m_strPath))
        return false;
    const bool contents = DeleteContents(m_Target, m_strPath);
    return contents && m_Target.RemoveFolder(m_strPath);
}

std::vector<CString> StagingFoldersIn(const CFolderBounds& target)
{
    std::vector<CString> folders;
    WIN32_FIND_DATAW found {};
    HANDLE search = FindFirstFileW(Wide(LongPath(JoinPath(target.Root(), u"*"))), &found);
    if (search == INVALID_HANDLE_VALUE)
        return folders;
    do {
        const CString name(reinterpret_cast<const char16_t*>(found.cFileName));
        const CString path = JoinPath(target.Root(), name);
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsStagingFolderName(name) && !target.ThroughLink(path)
            && HasMarker(target, path))
            folders.push_back(path);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(folders.begin(), folders.end());
    return folders;
}
