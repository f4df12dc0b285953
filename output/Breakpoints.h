// The font sizes kept for breakpoints, and the style sheet fragment of one.
#pragma once

#include "platform/MapStringToString.h"

// Records the font size under the breakpoint, as "%d" keys and values.
void StoreBreakpointSize(CMapStringToString& breakpoints, int breakpoint, int fontSize);
// The size stored under the breakpoint's key; false when the map has no such key.
bool FindBreakpointSize(const CMapStringToString& breakpoints, int breakpoint, int& fontSize);
// The fragment for one breakpoint: its stored size, or fontSize when it has none or 0.
CString BreakpointStyleSheet(const CMapStringToString& breakpoints, int breakpoint, int fontSize);
