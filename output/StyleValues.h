// The values the style sheet writes: colours and pixel sizes.
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

// "#RRGGBB", red from the lowest byte; the highest byte is ignored.
CString FormatColor(COLORREF color);
// The pixel size text that the style sheet writes for a size in points.
CString FontSizeToPixels(int points);
