// Expected page texts are written out line by line; every line of a page text ends with CR LF.
#pragma once

#include "platform/Unicode.h"

#include <initializer_list>
#include <string>

// UTF-8, so that a failing comparison prints readably.
inline std::string Utf8(const CString& text) { return Utf16ToUtf8(text.View()); }

inline std::string Lines(std::initializer_list<const char16_t*> lines)
{
    CString text;
    for (const char16_t* line : lines) {
        text += line;
        text += u"\r\n";
    }
    return Utf8(text);
}
