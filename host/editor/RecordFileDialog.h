// The common file dialogs that choose a record to open or to save as, or a page to import a menu from,
// centred over the editor.
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

// The path chosen; empty when cancelled. Saving starts with start's file name and asks before overwriting.
CString PickRecord(HWND owner, const CString& start, bool save);
// An HTML page to read; empty when cancelled.
CString PickPage(HWND owner);
