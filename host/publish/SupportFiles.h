// Where the host finds the support files that objects name, inside its assets folder (a node_modules
// folder holding the npm packages jquery@1.12.4 and font-awesome@4.7.0).
#pragma once

#include "host/publish/PublishFolder.h"
#include "platform/StringArray.h"

// The files for the names, read from the assets folder; a name the host has no file for throws HostError.
std::vector<PublishedFile> ReadSupportFiles(const CStringArray& names, const CString& assets);

// The icon font's file name as objects ask for it, the same font as WOFF2 (which the host publishes
// beside it), and the font's own style sheet, from which the page's icon rules are taken.
extern const char16_t kIconFontFile[];
extern const char16_t kIconFontWoff2File[];
std::string ReadIconFontStyleSheet(const CString& assets);
