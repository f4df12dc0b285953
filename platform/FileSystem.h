// Folder creation for publishing. Paths use "\" between folders on every platform.
#pragma once

#include "Export.h"

// Creates one folder (no security attributes); false when it exists already or cannot be made.
PLATFORM_API bool AfxCreateDirectory(const char16_t* path);
