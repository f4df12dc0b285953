// Folder creation for publishing, and what a path names before a reader opens it. Paths use "\" between
// folders on every platform.
#pragma once

#include "Export.h"
#include "String.h"

#include <cstdint>
#include <string>

// Creates one folder (no security attributes); false when it exists already or cannot be made.
PLATFORM_API bool AfxCreateDirectory(const char16_t* path);

enum class FileKind { regular, missing, folder, device, denied, unknown };
struct FileStatus {
    FileKind kind;
    std::uint64_t size;  // bytes of a regular file
};
// Looks at the path without opening it, so that a device, a pipe or a socket is never read from.
PLATFORM_API FileStatus AfxGetFileStatus(const char16_t* path);

// Input files larger than this are refused: a record or a site text is a few kilobytes, a linked file rarely
// more than a few megabytes.
inline constexpr std::uint64_t kMaxInputFileBytes = std::uint64_t(1) << 30;

// Why a file of that status cannot be read as an input ("it is a folder", "larger than the limit of 1 GiB"),
// or an empty string when it can.
PLATFORM_API CString AfxInputFileProblem(const FileStatus& status);

// Reads an input file whole once its status allows it: why it cannot be read, or an empty string.
PLATFORM_API CString AfxReadInputFile(const char16_t* path, std::string& bytes);
