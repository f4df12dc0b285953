#include "host/publish/StagingFolder.h"

#include "host/files/FileBytes.h"
#include "host/common/HostError.h"
#include "host/common/SystemError.h"
#include "host/files/WindowsPath.h"
#include "platform/win/FileCalls.h"
#include "shared/StagingFolderFormat.h"

#include <algorithm>

namespace {

// The names as CStrings, for joining to paths.
const CString kMarkerFile(kStagingMarkerName.data(), static_cast<int>(kStagingMarkerName.size()));
const CString kFolderPrefix(kStagingFolderPrefix.data(), static_cast<int>(kStagingFolderPrefix.size()));

CString Text(std::u16string_view text) { return CString(text.data(), static_cast<int>(text.size())); }

bool IsStagingFolderName(const CString& name)
{
    const int prefix = kFolderPrefix.GetLength();
    return SameNameText(name.Left(prefix), kFolderPrefix) && IsStagingSuffix(name.Mid(prefix).View());
}

// The marker is made only where the folder was just made, and never replaces a file.
bool MakeMarker(const CString& folder)
{
    HANDLE file = Calls().createFile(Wide(AfxLongPath(JoinPath(folder, kMarkerFile))), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(kStagingMarkerText.size());
    const bool ok = WriteFile(file, kStagingMarkerText.data(), size, &written, nullptr) && written == size;
    Calls().closeHandle(file);
    return ok;
}

bool HasMarker(const CFolderBounds& bounds, const CString& folder)
{
    const CString marker = JoinPath(folder, kMarkerFile);
    const DWORD attributes = Attributes(marker);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
        || bounds.ThroughLink(marker))
        return false;
    // Read only as far as a marker can go: a big file planted at its name is no marker.
    std::string bytes;
    return AfxReadFileUpTo(marker, kStagingMarkerText.size(), bytes).IsEmpty() && bytes == kStagingMarkerText;
}

// Deletes what the folder holds but the entry named keep; false when something stayed.
bool DeleteContents(const CFolderBounds& bounds, const CString& folder, const CString& keep = CString())
{
    std::vector<FolderEntry> entries;
    if (!AfxListFolder(folder, [&](const FolderEntry& entry) { entries.push_back(entry); }))
        return false;
    bool all = true;
    for (const FolderEntry& entry : entries) {
        if (!keep.IsEmpty() && entry.name.CompareNoCase(keep) == 0)
            continue;
        const CString path = JoinPath(folder, entry.name);
        // A link is left where it is: what it points to is not the publish's.
        if ((entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) || bounds.ThroughLink(path)) {
            all = false;
            continue;
        }
        if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) {
            all = DeleteContents(bounds, path) && bounds.RemoveFolder(path) && all;
        } else {
            SetFileAttributesW(Wide(AfxLongPath(path)), FILE_ATTRIBUTE_NORMAL);
            all = bounds.Delete(path) && all;
        }
    }
    return all;
}

bool IsEmptyFolder(const CString& folder)
{
    bool empty = true;
    return AfxListFolder(folder, [&](const FolderEntry&) { empty = false; }) && empty;
}

} // namespace

bool IsStagingName(const CString& name)
{
    const CString prefix = Text(kPublishOwnPrefix);
    return SameNameText(name.Left(prefix.GetLength()), prefix);
}

CStagingFolder::CStagingFolder(const CFolderBounds& target, const CString& path)
    : m_Target(target)
    , m_strPath(path)
{
}

CStagingFolder CStagingFolder::Create(const CFolderBounds& target)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const CString path = JoinPath(target.Root(), kFolderPrefix + AfxUniqueNameSuffix());
        if (!Calls().createDirectory(Wide(AfxLongPath(path)), nullptr)) {
            const DWORD error = GetLastError();
            if (error == ERROR_ALREADY_EXISTS)
                continue;
            CString message;
            message.Format(u"%s: cannot create a staging folder in it: %s", target.Root(), AfxFileErrorText(error, path));
            throw HostError { message };
        }
        const CStagingFolder staging(target, path);
        if (!MakeMarker(path) || !Calls().createDirectory(Wide(AfxLongPath(staging.NewFiles())), nullptr)
            || !Calls().createDirectory(Wide(AfxLongPath(staging.OldFiles())), nullptr)) {
            const DWORD why = GetLastError();
            staging.Remove();
            CString message;
            message.Format(u"%s: cannot prepare a staging folder in it: %s", target.Root(), AfxSystemErrorText(why));
            throw HostError { message };
        }
        return staging;
    }
    CString message;
    message.Format(u"%s: no free name for a staging folder in it", target.Root());
    throw HostError { message };
}

CString CStagingFolder::NewFiles() const { return JoinPath(m_strPath, Text(kStagingNewFolder)); }
CString CStagingFolder::OldFiles() const { return JoinPath(m_strPath, Text(kStagingOldFolder)); }
CString CStagingFolder::Journal() const { return JoinPath(m_strPath, Text(kStagingJournalName)); }

bool CStagingFolder::Remove() const
{
    if (m_Target.ThroughLink(m_strPath))
        return false;
    // The marker goes last: a folder that cannot go yet (a file in it is still held open) stays one that the
    // next publish knows as its own and removes.
    return DeleteContents(m_Target, m_strPath, kMarkerFile) && DeleteContents(m_Target, m_strPath)
        && m_Target.RemoveFolder(m_strPath);
}

std::vector<CString> StagingFoldersIn(const CFolderBounds& target)
{
    std::vector<FolderEntry> entries;
    AfxListFolder(target.Root(), [&](const FolderEntry& entry) { entries.push_back(entry); });
    std::vector<CString> folders;
    for (const FolderEntry& entry : entries) {
        const CString path = JoinPath(target.Root(), entry.name);
        if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) && !(entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            && IsStagingFolderName(entry.name) && !target.ThroughLink(path) && HasMarker(target, path))
            folders.push_back(path);
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

void RemoveEmptyStagingFolders(const CFolderBounds& target)
{
    std::vector<CString> candidates;
    AfxListFolder(target.Root(), [&](const FolderEntry& entry) {
        if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) && !(entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            && IsStagingFolderName(entry.name))
            candidates.push_back(JoinPath(target.Root(), entry.name));
    });
    // Only what holds nothing but its empty "new" and "old" folders: such a folder can only be a staging
    // folder whose marker went before the folder could.
    for (const CString& folder : candidates) {
        if (target.ThroughLink(folder) || HasMarker(target, folder))
            continue;
        for (const std::u16string_view part : { kStagingNewFolder, kStagingOldFolder }) {
            const CString inside = JoinPath(folder, Text(part));
            const DWORD attributes = Attributes(inside);
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
                && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsEmptyFolder(inside) && !target.ThroughLink(inside))
                target.RemoveFolder(inside);
        }
        if (IsEmptyFolder(folder))
            target.RemoveFolder(folder);
    }
}
