// The folder inside a publish target where a publish prepares its files, keeps the old ones it replaces
// and writes its journal. It is named ".publishing-" and sixteen hexadecimal digits, and only a folder that
// this program made (it holds the marker file, made when the folder was) is ever taken for one.
//
//   staging.marker  made by the publish that made the folder, before anything else goes in
//   new\...         the files to publish, under their names in the target
//   old\...         the target's files that they replace, once moved out
//   journal.json    present from the first change in the target until it holds all the new files (the
//                   switch is then committed) or all its old files again (it was undone)
//
// Whoever works on a staging folder holds the target's lock (PublishLock.h).
#pragma once

#include "host/files/FileOperations.h"

#include <vector>

class CStagingFolder {
public:
    // A new staging folder in the target; throws HostError.
    static CStagingFolder Create(const CFolderBounds& target);
    // One found in the target (StagingFoldersIn).
    CStagingFolder(const CFolderBounds& target, const CString& path);

    const CFolderBounds& Target() const { return m_Target; }
    const CString& Path() const { return m_strPath; }
    CString NewFiles() const;
    CString OldFiles() const;
    CString Journal() const;

    // Deletes the folder with everything in it, read-only files too, but never through a link; false when
    // something stayed.
    bool Remove() const;

private:
    const CFolderBounds& m_Target;
    CString m_strPath;
};

// Whether a name in the target is the kind a staging folder or the lock takes, compared as Windows compares
// names; no published file may have one.
bool IsStagingName(const CString& name);

// The staging folders this program made in the target, in name order. Folders that only look like one are
// left out.
std::vector<CString> StagingFoldersIn(const CFolderBounds& target);

// Removes the staging folders whose marker was removed before the folder could be: those that hold nothing
// but their empty "new" and "old" folders.
void RemoveEmptyStagingFolders(const CFolderBounds& target);
