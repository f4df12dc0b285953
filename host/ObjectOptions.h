// Options that set an object up before a command reads it, applied in the order written.
#pragma once

#include "ExtensionInterface.h"

#include <vector>

// --record R loads R; --site S hands the UTF-8 text of S to SetSiteStructure; --folder EXT|SUB hands every
// entry given so far to SetPublishFolders; --breakpoint N selects breakpoint N; --set-url N=TEXT calls SetURL.
// Throws HostError for anything else.
struct ObjectSetup {
    CStringArray folders;  // the publish-folder table as handed over last
    CString recordFolder;  // the folder of the record loaded last, where its relative local links start
};
ObjectSetup ApplyObjectOptions(IPageObjectExtension& object, const std::vector<CString>& options);

// A decimal int option value; throws HostError naming the option otherwise.
int ParseOptionNumber(const CString& text, const char16_t* option);
