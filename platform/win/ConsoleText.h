// Text for standard output or error: a console shows bytes in its own code page (UTF-8 "Über" as "├£ber"),
// so it is given characters (WriteConsoleW); a file or a pipe gets the UTF-8 bytes as they are.
#pragma once

#include "platform/Export.h"

#include <windows.h>

#include <cstdio>
#include <string_view>

// Writes utf8 to stream, whose handle is the standard handle which (STD_OUTPUT_HANDLE or STD_ERROR_HANDLE).
// False when not all of it was taken (a full disk, a reader that went away), with the last error set.
PLATFORM_API bool WriteConsoleText(std::FILE* stream, DWORD which, std::string_view utf8);
