// Whole files as bytes: the one way the host reads and writes its files.
#pragma once

#include "platform/String.h"

#include <string>

// Throws HostError naming the path and what the file was for.
std::string ReadFileBytes(const CString& path, const char16_t* what);

// Writes the bytes beside the target first and puts them in its place only once they are complete, so a
// failure or an interruption leaves an existing file as it was and no partial file. Throws HostError naming
// the path, what the file is and why it could not be written, or Interrupted.
void WriteFileBytes(const CString& path, const void* data, size_t size, const char16_t* what);
