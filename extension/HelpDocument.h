// Where the help document lies: beside the module, with the module's base name.
#pragma once

#include "platform/String.h"

// The module's path with the extension of its file name, in whatever letter case, replaced by ".pdf" (added
// to a name without one); the folders' names are kept as they are. The shell is never asked to open the
// module itself.
CString HelpDocumentPath(const CString& modulePath);
