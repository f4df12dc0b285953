// The icon glyph table: icon names of the "FontAwesome" font and their glyphs.
#pragma once

#include "platform/String.h"

int GetIconCount();
// The row's icon name; an empty text outside the table.
const char16_t* GetIconName(int index);
// A one-character glyph string; an empty string outside 0 to GetIconCount() - 1.
CString GetGlyphByIndex(int index);
// Exact, case-sensitive name match; an empty string when no row has the name.
CString GetGlyphByName(const char16_t* name);
