// The host's folder bounds over the file layer (platform/FileLayer.h), which does every rename, replace
// and delete with Windows' rules: retries while another program has the file open, the long form.
#pragma once

#include "platform/FileLayer.h"
#include "platform/String.h"
#include "platform/Types.h"

// A folder whose contents the host changes, and the check that keeps those changes inside it: a path below
// it that runs through a link (a symbolic link, a junction, a mount point) reaches something else. Such a
// path is never renamed or deleted: those calls fail with kThroughLinkError. The folder itself may be a
// link; what lies below it is judged from where it leads.
class CFolderBounds {
public:
    explicit CFolderBounds(const CString& root);

    const CString& Root() const { return m_strRoot; }
    // Whether the path, which must lie below the root, is reached through a link: any entry on the way
    // below the root, the last included, is one. A path that does not exist is judged by its folder.
    bool ThroughLink(const CString& path) const;

    bool Rename(const CString& from, const CString& to, bool replace = false) const;
    bool Delete(const CString& file) const;
    bool RemoveFolder(const CString& folder) const;

private:
    CString m_strRoot;
    bool m_bRootReachable;  // whether the root could be opened when the bounds were made
};
