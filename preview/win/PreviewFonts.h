// The preview's two fonts: the item text font and the icon font the module carries.
#pragma once

#include "platform/String.h"

// The system's user-interface font with the menu's family, size (points at the given pixels per inch),
// weight and slant, drawn with ClearType.
LOGFONTW PreviewTextFontDescription(const CString& family, int points, int fontStyle, int pixelsPerInch);
// The icon font at a height (negative: the character height in pixels), with the module's copy of it loaded.
LOGFONTW PreviewIconFontDescription(LONG height);
