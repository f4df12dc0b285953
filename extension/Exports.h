// The module's exported C entry points, which the host finds by name. No exception leaves them.
#pragma once

#include "extension/CorvaneExtension.h"

extern "C" {
// The toolbar text and the description by lstrcpynW's rule: at most maxLength - 1 characters and a
// terminator; the result is the smaller of the text's length and maxLength.
AFX_EXT_API UINT GetToolbarText(char16_t* buffer, UINT maxLength);
AFX_EXT_API UINT GetDescription(char16_t* buffer, UINT maxLength);
#ifdef _WIN32
// The caller owns the bitmap.
AFX_EXT_API HBITMAP GetToolbarBitmap();
#endif
// A new object with the defaults; null when memory for it or for anything it holds runs out.
AFX_EXT_API CCorvaneExtension* CreateExtensionObject();
// Null is ignored.
AFX_EXT_API void DeleteExtensionObject(CCorvaneExtension* object);
}
