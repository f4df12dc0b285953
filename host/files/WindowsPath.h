// Small path helpers over the Win32 file functions, for the host's own file handling.
#pragma once

#include "platform/FileLayer.h"
#include "platform/String.h"
#include "platform/Types.h"
#include "platform/win/WideText.h"

// The file layer's and the publish staging's name for AfxW, which they take once they change next.
inline const wchar_t* Wide(const CString& text) { return AfxW(text.GetString()); }

inline DWORD Attributes(const CString& path) { return AfxEntryAttributes(path); }
inline bool Exists(const CString& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }
inline bool IsFolder(const CString& path)
{
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

inline CString JoinPath(const CString& folder, const CString& name)
{
    return !folder.IsEmpty() && folder[folder.GetLength() - 1] == u'\\' ? folder + name : folder + u"\\" + name;
}

// The absolute form of a path as Windows resolves it (the file layer's).
inline CString FullPath(const CString& path) { return AfxFullPath(path); }
// The absolute form of a path written from the folder base: one that names no drive and does not start at
// a root is taken from base, not from the process's current folder.
CString FullPathFrom(const CString& base, const CString& path);
// The folder that holds the path, or an empty string for a drive's root.
CString ParentPath(const CString& path);
// The last component of a path.
CString LastComponent(const CString& path);
// Whether two names or paths are the same as Windows compares names: ordinal, letter case aside.
bool SameNameText(const CString& a, const CString& b);

// Where an existing file or folder really is, every link on the way followed, in the form of FullPath; an
// empty string when it cannot be opened.
CString RealPath(const CString& path);
// Whether the path is the folder or lies below it (both full paths, compared as Windows compares names).
bool IsWithin(const CString& path, const CString& folder);
