// The support files the published page needs.
#pragma once

#include "platform/StringArray.h"

// The support files the script and the icons need, each added once.
void IncludeSupportFiles(CStringArray& list);
// Appends the text unless an element equals it exactly.
void AddUniqueString(CStringArray& list, const char16_t* text);
