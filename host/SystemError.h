// The system's own words for an error code, for messages that say why something failed.
#pragma once

#include "platform/String.h"

// One line without the trailing full stop and line break; the number when the system has no text.
CString SystemErrorText(DWORD code);
