// A text file as the host takes one (--site): UTF-8 (a byte order mark allowed) or UTF-16 with one.
#pragma once

#include "platform/String.h"

#include <cstdint>

// False with the reason in error, which names the file and calls it what ("site text", "page"), when it cannot
// be read, is larger than limit bytes or cannot be decoded.
bool ReadTextFile(const CString& path, const char16_t* what, std::uint64_t limit, CString& text, CString& error);
