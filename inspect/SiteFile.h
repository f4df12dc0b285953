// A site text file as the host takes it for --site.
#pragma once

#include "TextFile.h"
#include "platform/FileSystem.h"

// False with the reason in error when the file cannot be read or decoded.
inline bool ReadSiteFile(const CString& path, CString& text, CString& error)
{
    return ReadTextFile(path, u"site text", kMaxInputFileBytes, text, error);
}
