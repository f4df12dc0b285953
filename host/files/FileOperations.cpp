#include "host/files/FileOperations.h"

#include "host/files/WindowsPath.h"

CFolderBounds::CFolderBounds(const CString& root)
    : m_strRoot(root)
    , m_bRootReachable(!AfxResolvedPath(root).IsEmpty())
{
}

bool CFolderBounds::ThroughLink(const CString& path) const
{
    if (SameNameText(path, m_strRoot))
        return false;
    if (!m_bRootReachable || path.GetLength() <= m_strRoot.GetLength() || !SameNameText(path.Left(m_strRoot.GetLength()), m_strRoot))
        return true;
    // Windows marks a link by its attribute and opens it as itself when asked to: each entry on the way is
    // looked at, not what opening the whole path reaches. A missing entry is as safe as its folder.
    int at = m_strRoot.GetLength();
    if (path[at] != u'\\')
        return true;
    while (at < path.GetLength()) {
        const int next = path.Find(u'\\', at + 1);
        const CString step = next < 0 ? path : path.Left(next);
        if (!Exists(step))
            return false;
        if (AfxIsLink(step))
            return true;
        if (next < 0)
            break;
        at = next;
    }
    return false;
}

bool CFolderBounds::Rename(const CString& from, const CString& to, bool replace) const
{
    if (ThroughLink(from) || ThroughLink(to)) {
        SetLastError(kThroughLinkError);
        return false;
    }
    return AfxRenameEntry(from, to, replace);
}

bool CFolderBounds::Delete(const CString& file) const
{
    if (ThroughLink(file)) {
        SetLastError(kThroughLinkError);
        return false;
    }
    return AfxDeleteEntry(file);
}

bool CFolderBounds::RemoveFolder(const CString& folder) const
{
    if (ThroughLink(folder)) {
        SetLastError(kThroughLinkError);
        return false;
    }
    return AfxRemoveFolder(folder);
}
