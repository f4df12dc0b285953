// The folder beside a publish target where a publish prepares its files, keeps the old ones it replaces
// and writes its journal. It is named after the target: "NAME.publishing-" and sixteen hexadecimal digits.
//
//   publish.lock   held open, unshared, by the publish that owns the folder while it runs
//   new\...        the files to publish, under their names in the target
//   old\...        the target's files that they replace, once moved out
//   journal.json   present from the first change in the target until it holds all the new files (the
//                  switch is then committed) or all its old files again (it was undone)
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

#include <optional>
#include <vector>

class CStagingFolder {
public:
    // A new staging folder of this run beside the target, locked; throws HostError.
    static CStagingFolder Create(const CString& target);
    // A staging folder found beside a target, locked for this run; none while its own publish still runs.
    static std::optional<CStagingFolder> TakeOver(const CString& path);

    CStagingFolder(CStagingFolder&& other) noexcept;
    CStagingFolder(const CStagingFolder&) = delete;
    CStagingFolder& operator=(const CStagingFolder&) = delete;
    // Gives up the lock and leaves the folder: what is in it may be all that is left of the old files.
    ~CStagingFolder();

    const CString& Path() const { return m_strPath; }
    CString NewFiles() const;
    CString OldFiles() const;
    CString Journal() const;

    // Deletes the folder with everything in it, read-only files too; false when something stayed.
    bool Remove();

private:
    CStagingFolder(const CString& path, HANDLE lock);

    CString m_strPath;
    HANDLE m_hLock;
};

// The staging folders of publishes into the target (a full path), in name order.
std::vector<CString> StagingFoldersOf(const CString& target);

// Deletes everything below the folder, then the folder itself; false when something stayed.
bool DeleteTree(const CString& folder);
