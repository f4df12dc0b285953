// Conversions between the library's UTF-16 strings and UTF-8 text for files and consoles.
#pragma once

#include "String.h"

#include <string>
#include <string_view>

// Unpaired surrogates become U+FFFD.
PLATFORM_API std::string Utf16ToUtf8(std::u16string_view text);
// Each maximal ill-formed part becomes one U+FFFD, as browsers decode: overlong forms, encoded
// surrogates, code points above U+10FFFF, cut sequences and stray continuation bytes.
PLATFORM_API CString Utf8ToUtf16(std::string_view text);

// A text file as the host takes it: UTF-8 with or without a byte order mark, or UTF-16 in either byte order
// with one. Anything else, a NUL character included, is refused: false, with the offset in the file of the
// first byte that starts no valid character.
PLATFORM_API bool DecodeTextFile(std::string_view bytes, CString& text, size_t& badOffset);
