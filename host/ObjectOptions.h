// Options that set an object up before a command reads it, applied in the order written.
#pragma once

#include "ExtensionInterface.h"

#include <vector>

// --record R loads R; --site S hands the UTF-8 text of S to SetSiteStructure; --folder EXT|SUB hands every
// entry given so far to SetPublishFolders; --breakpoint N selects breakpoint N; --set-url N=TEXT calls SetURL.
// Throws HostError for anything else.
void ApplyObjectOptions(IPageObjectExtension& object, const std::vector<CString>& options);

// The file of the last --site among the options (the one the object keeps), or empty.
CString LastSiteOption(const std::vector<CString>& options);

// The site text of --site as the host keeps it: UTF-8, a byte order mark allowed.
CString ReadSiteText(const CString& path);

// A decimal int option value; throws HostError naming the option otherwise.
int ParseOptionNumber(const CString& text, const char16_t* option);
