// The common file dialogs the editor opens (a record to open or to save as, where a published page goes, a
// page to import a menu from),
// centred over the window that owns them.
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

struct FileDialogRequest {
    const wchar_t* filter { nullptr };
    const wchar_t* defaultExtension { nullptr };
    const wchar_t* title { nullptr };
    CString name;    // the file name it starts with
    CString folder;  // the folder it starts in; empty for the dialog's own choice
    bool save { false };
    unsigned long flags { 0 };  // OFN_ flags beside those every dialog here has
};

// The path chosen, of any length Windows takes; empty when cancelled.
CString AskForFile(HWND owner, const FileDialogRequest& request);

// A record's path; saving starts with start's file name and asks before overwriting.
CString PickRecord(HWND owner, const CString& start, bool save);
// An HTML page to read a menu from; empty when cancelled.
CString PickPage(HWND owner);
