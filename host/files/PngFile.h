// Pictures written as PNG files through the Windows Imaging Component.
#pragma once

#include "platform/String.h"

// Writes rows of blue, green, red and an unused byte per pixel as a 24-bit PNG; throws HostError.
void WritePngFile(const CString& path, const BYTE* bgrx, int width, int height);
