// Whole files as bytes, for the texts and support files the host reads.
#pragma once

#include "platform/String.h"

#include <string>

// Throws HostError naming the path and what the file was for.
std::string ReadFileBytes(const CString& path, const char16_t* what);
// Creates or replaces the file; false when it cannot be opened or written completely.
bool WriteFileBytes(const CString& path, const void* data, size_t size);
