// Free functions shared by the texts of the published page and the publishing members.
#pragma once

#include "platform/StringArray.h"

// Markup escaping of an item text, one UTF-16 unit at a time; quotes only with escapeQuotes nonzero.
CString EscapeText(const char16_t* text, int escapeQuotes);
// The same escaping appended to out; item labels also make their spaces non-breaking.
enum class Spaces { Keep, NonBreaking };
void AppendEscapedText(CString& out, const char16_t* text, int escapeQuotes, Spaces spaces);

// "#RRGGBB", red from the lowest byte; the highest byte is ignored.
CString FormatColor(COLORREF color);
// The pixel size text that the style sheet writes for a size in points.
CString FontSizeToPixels(int points);

// Appends the text unless an element equals it exactly.
void AddUniqueString(CStringArray& list, const char16_t* text);
// Creates every folder along a "\"-separated path; the result is that of the last folder only.
BOOL CreateFolderPath(const char16_t* path);
