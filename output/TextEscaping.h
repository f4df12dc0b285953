// Markup escaping of item texts.
#pragma once

#include "platform/String.h"

// Markup escaping of an item text, one UTF-16 unit at a time; quotes only with escapeQuotes nonzero.
CString EscapeText(const char16_t* text, int escapeQuotes);
// The same escaping appended to out; item labels also make their spaces non-breaking.
enum class Spaces { Keep, NonBreaking };
void AppendEscapedText(CString& out, const char16_t* text, int escapeQuotes, Spaces spaces);
