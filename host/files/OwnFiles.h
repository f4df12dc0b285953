// Files that the host makes for itself beside the user's (a publish's lock) or that a publish wrote, opened
// only as what it made: the entry itself, a plain file, never what a link at its name points to.
// Windows marks a link as a reparse point; Wine opens the file a link points to and marks nothing, which
// only the path that the opened handle names gives away.
#pragma once

#include "host/files/FileOperations.h"

// Opens the existing entry at the path, with the access and sharing asked, when it is a plain file reached by
// that very path. INVALID_HANDLE_VALUE otherwise, GetLastError() set: kThroughLinkError for a link (or a
// file reached through one), ERROR_DIRECTORY for a folder, or why it could not be opened.
HANDLE OpenOwnFile(const CString& path, DWORD access, DWORD share);
