// Files that the host makes for itself beside the user's (a publish's lock and marker, a writer's leftovers),
// handled only as what it made: the entry itself, a plain file, never what a link at its name points to.
// Windows marks a link as a reparse point; Wine opens the file a link points to and marks nothing, which
// only the path that the opened handle names gives away.
#pragma once

#include "host/files/FileOperations.h"

#include <cstdint>
#include <optional>
#include <string>

// Opens the existing entry at the path, with the access and sharing asked, when it is a plain file reached by
// that very path. INVALID_HANDLE_VALUE otherwise, GetLastError() set: kThroughLinkError for a link (or a
// file reached through one), ERROR_DIRECTORY for a folder, or why it could not be opened.
HANDLE OpenOwnFile(const CString& path, DWORD access, DWORD share);

// The bytes of such a file when it holds at most the limit; nothing when it is not one, cannot be read, or is
// larger (which is then not read at all).
std::optional<std::string> ReadOwnFile(const CString& path, std::uint64_t limit);

// Deletes such a file through its own handle, so that a link at its name is never followed; false when it is
// not one or another program holds it open (a write still in progress).
bool DeleteOwnFile(const CString& path);

// Whether an open handle names the path: the same volume and the same path on it, letter case aside.
bool HandleNamesPath(HANDLE file, const CString& path);
