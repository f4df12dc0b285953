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
// A UTF-8 text as a file holds it: a byte order mark at the start is not part of the text.
PLATFORM_API CString Utf8FileText(std::string_view bytes);
