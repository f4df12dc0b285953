// Options that set an object up before a command reads it, applied in the order written.
#pragma once

#include "ExtensionInterface.h"

#include <vector>

// --record R loads R; --breakpoint N calls LoadBreakpointData(N, 0); --set-url N=TEXT calls SetURL. Throws HostError for anything else.
void ApplyObjectOptions(IPageObjectExtension& object, const std::vector<CString>& options);
