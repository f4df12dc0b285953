// Where the tool finds the drives of a Windows path that a record links.
#pragma once

#include "platform/String.h"

// The Wine prefix the host runs in (its dosdevices hold the drives), or empty where the drives are the
// system's own.
CString WinePrefix();
