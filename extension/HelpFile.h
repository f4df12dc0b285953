// The property sheet's Help action: opens the PDF beside the module with the module's base name. The
// extension hands it to the sheet; it is defined with the module's start, which holds the module's handle.
#pragma once

#include "platform/Export.h"

AFX_EXT_API void OpenHelpFile();
