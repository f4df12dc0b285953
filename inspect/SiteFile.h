// A site text file as the host takes it for --site: UTF-8 (a byte order mark allowed) or UTF-16 with one.
#pragma once

#include "platform/String.h"

// False with the reason in error when the file cannot be read or decoded.
bool ReadSiteFile(const CString& path, CString& text, CString& error);
