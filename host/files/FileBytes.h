// Whole files as bytes, and files read or written as they go: the one way the host reads and writes its files.
#pragma once

#include "platform/FileLayer.h"
#include "platform/String.h"

#include <string>

// Throws HostError naming the path and what the file was for.
std::string ReadFileBytes(const CString& path, const char16_t* what);
// Opens the file to be read as it goes, for a reader that takes only what it needs; throws HostError as
// ReadFileBytes does.
void OpenFileToRead(CInputFile& file, const CString& path, const char16_t* what);
// Throws that HostError when a read of the file stopped before its end.
void RefuseStoppedRead(const CInputFile& file, const CString& path, const char16_t* what);

// Writes the bytes beside the target first and puts them in its place only once they are complete, so a
// failure or an interruption leaves an existing file as it was and no partial file. Throws HostError naming
// the path, what the file is and why it could not be written, or Interrupted.
void WriteFileBytes(const CString& path, const void* data, size_t size, const char16_t* what);
// The same for bytes that write(file) puts into the file as it makes them (an archive over it), so that they
// are never all in memory. Whatever else write throws passes through, and no new file stays.
void WriteFileThroughWriter(const CString& path, const char16_t* what, void (*write)(CFile&, void*), void* context);
template <typename Writer> void WriteFileThrough(const CString& path, const char16_t* what, Writer write)
{
    WriteFileThroughWriter(path, what, [](CFile& file, void* context) { (*static_cast<Writer*>(context))(file); }, &write);
}
