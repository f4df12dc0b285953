// The module's fixed pixel sizes are given for 96 dots per inch and grow with the screen's resolution; the
// tests work out the sizes they expect the same way (the 144-dots-per-inch runs check them there).
#pragma once

#include <windows.h>

inline int ScreenDpi()
{
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

inline int Scaled(int pixelsAt96) { return ::MulDiv(pixelsAt96, ScreenDpi(), 96); }
