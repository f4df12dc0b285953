// The common file dialog that chooses a record to open or to save as, centred over the editor.
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

// The path chosen; empty when cancelled. Saving starts with start's file name and asks before overwriting.
CString PickRecord(HWND owner, const CString& start, bool save);
