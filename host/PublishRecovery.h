// Publishes that ended before their switch was done, found and put right by the next command that touches
// their folder: a switch that was not committed is undone, so the folder holds all its old files again, and
// staging folders that nobody needs any more are removed.
#pragma once

#include "platform/String.h"

// Recovers interrupted publishes into the folder at the path and into every folder above it. A publish still
// running elsewhere is left alone. Says on standard error which folder it put back.
void RecoverInterruptedPublishes(const CString& path);

// The same before publishing into the folder; throws HostError when another publish into it is running or
// when an interrupted one cannot be undone.
void RecoverBeforePublishing(const CString& folder);
