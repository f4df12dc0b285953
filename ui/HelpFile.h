// The property sheet's Help action: opens the PDF beside the module with the module's base name, and says
// in a message box when the shell cannot.
// Defined with the module's start, which holds the module's own instance handle.
#pragma once

#include "platform/Export.h"

AFX_EXT_API void OpenHelpFile();
