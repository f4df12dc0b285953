// The publish sub-folders that the folder table gives for linked files.
#pragma once

#include "platform/StringArray.h"

// The publish sub-folder for a file's extension from "extension|folder" entries; a later match wins.
CString PublishSubFolder(CStringArray& publishFolders, const char16_t* path);
// Creates the folder and the file's sub-folder in it; the sub-folder with a "\" after it, or empty.
CString PrepareImagesFolder(CStringArray& publishFolders, const char16_t* folder, const char16_t* file);
// Creates every folder along a "\"-separated path; the result is that of the last folder only.
BOOL CreateFolderPath(const char16_t* path);
