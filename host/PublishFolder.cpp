#include "PublishFolder.h"

#include "FileBytes.h"
#include "HostError.h"

#include <utility>

namespace {

const wchar_t* Wide(const CString& text) { return reinterpret_cast<const wchar_t*>(text.GetString()); }

bool Exists(const CString& path) { return GetFileAttributesW(Wide(path)) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const CString& path)
{
    const DWORD attributes = GetFileAttributesW(Wide(path));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

[[noreturn]] void Fail(const char16_t* format, const CString& path)
{
    CString message;
    message.Format(format, path);
    throw HostError { message };
}

CString WithoutTrailingSeparators(CString path)
{
    while (path.GetLength() > 1 && (path[path.GetLength() - 1] == u'\\' || path[path.GetLength() - 1] == u'/'))
        path = path.Left(path.GetLength() - 1);
    return path;
}

// The staging folder and whatever is left in it; removed however the publishing ends.
class CStagingFolder {
public:
    explicit CStagingFolder(const CString& path)
        : m_strPath(path)
    {
    }
    ~CStagingFolder()
    {
        if (m_strPath.IsEmpty())
            return;
        for (const CString& name : m_Names)
            DeleteFileW(Wide(m_strPath + u"\\" + name));
        RemoveDirectoryW(Wide(m_strPath));
    }
    CString Path(const CString& name) { return m_strPath + u"\\" + name; }
    void Keep(const CString& name) { m_Names.push_back(name); }
    // After the staging folder itself became the target.
    void Release()
    {
        m_Names.clear();
        m_strPath.Empty();
    }
    const CString& Path() const { return m_strPath; }

private:
    CString m_strPath;
    std::vector<CString> m_Names;
};

// Moves done so far, undone in reverse when a later one fails.
class CMoveLog {
public:
    bool Move(const CString& from, const CString& to)
    {
        if (!MoveFileExW(Wide(from), Wide(to), 0))
            return false;
        m_Moves.emplace_back(from, to);
        return true;
    }
    void Undo()
    {
        for (auto it = m_Moves.rbegin(); it != m_Moves.rend(); ++it)
            MoveFileExW(Wide(it->second), Wide(it->first), 0);
        m_Moves.clear();
    }

private:
    std::vector<std::pair<CString, CString>> m_Moves;
};

void ReplaceFilesIn(const CString& folder, const std::vector<PublishedFile>& files, CStagingFolder& staging)
{
    for (const PublishedFile& file : files) {
        if (IsFolder(folder + u"\\" + file.name))
            Fail(u"%s: a folder stands where a published file belongs", folder + u"\\" + file.name);
    }
    CMoveLog log;
    for (const PublishedFile& file : files) {
        const CString target = folder + u"\\" + file.name;
        const CString old = staging.Path(file.name + u".old");
        const bool hadOld = Exists(target);
        bool moved = !hadOld || log.Move(target, old);
        if (moved && hadOld)
            staging.Keep(file.name + u".old");
        moved = moved && log.Move(staging.Path(file.name), target);
        if (!moved) {
            log.Undo();
            Fail(u"%s: cannot replace the file", target);
        }
    }
}

} // namespace

void PublishFiles(const CString& folderText, const std::vector<PublishedFile>& files)
{
    const CString folder = WithoutTrailingSeparators(folderText);
    if (folder.IsEmpty())
        throw HostError { u"publish: the output folder is empty" };
    const bool existing = Exists(folder);
    if (existing && !IsFolder(folder))
        Fail(u"%s: exists and is not a folder", folder);

    // A name of this run's own: one left behind by an interrupted run is passed over, never reused.
    CString stagingPath;
    for (unsigned attempt = 0;; ++attempt) {
        stagingPath.Format(u"%s.publishing-%u-%u", folder, static_cast<unsigned>(GetCurrentProcessId()), attempt);
        if (CreateDirectoryW(Wide(stagingPath), nullptr))
            break;
        if (GetLastError() != ERROR_ALREADY_EXISTS || attempt == 99)
            Fail(u"%s: cannot create a folder beside it (does its parent folder exist and can it be written?)", folder);
    }
    CStagingFolder staging(stagingPath);
    for (const PublishedFile& file : files) {
        staging.Keep(file.name);
        if (!WriteFileBytes(staging.Path(file.name), file.bytes.data(), file.bytes.size()))
            Fail(u"%s: cannot write the file", staging.Path(file.name));
    }
    if (!existing) {
        if (!MoveFileExW(Wide(staging.Path()), Wide(folder), 0))
            Fail(u"%s: cannot create the folder", folder);
        staging.Release();
        return;
    }
    ReplaceFilesIn(folder, files, staging);
}
