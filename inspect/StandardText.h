// What the tool prints on standard output and error: UTF-8 bytes into a file or a pipe, and on a Windows
// console its characters, which the console would otherwise show in its own code page ("├£ber").
#pragma once

#include <cstdio>
#include <string_view>

// False when not all of it was taken (a full disk, a reader that went away), with errno or the last error set.
bool WriteStandardText(std::FILE* stream, std::string_view utf8);
