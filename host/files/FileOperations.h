// Every rename, replace and delete of the host's files goes through here. Windows refuses them for a moment
// while another program (a virus scanner, the indexer, an editor or a browser) has the file open without
// sharing delete, so each is tried again for about two seconds before it counts as failed.
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

// ERROR_REPARSE_POINT_ENCOUNTERED, which the compiler's headers lack.
constexpr DWORD kThroughLinkError = 4395;

// The form of a full path that Windows takes past 260 characters ("\\?\C:\..." or "\\?\UNC\...").
CString LongPath(const CString& path);

// Each returns false with GetLastError() set when it failed, after the retries.
bool RenameEntry(const CString& from, const CString& to, bool replace);
bool DeleteEntry(const CString& file);
bool RemoveFolder(const CString& folder);
// Creates the folder; true as well when a folder of that name is there already.
bool CreateFolder(const CString& folder);

// A folder whose contents the host changes, and the check that keeps those changes inside it: a path below
// it that runs through a link (a symbolic link, a junction, a mount point) reaches something else, and Wine
// renames and deletes what a link points to, not the link. Such a path is never renamed or deleted: those
// calls fail with kThroughLinkError.
class CFolderBounds {
public:
    explicit CFolderBounds(const CString& root);

    const CString& Root() const { return m_strRoot; }
    // Whether the path, which must lie below the root, is reached through a link. A path that does not
    // exist is judged by its folder.
    bool ThroughLink(const CString& path) const;

    bool Rename(const CString& from, const CString& to, bool replace = false) const;
    bool Delete(const CString& file) const;
    bool RemoveFolder(const CString& folder) const;

private:
    CString m_strRoot;
    CString m_strFinalRoot;  // the root as the file system resolves it
};
