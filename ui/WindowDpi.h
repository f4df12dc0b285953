// The resolution of the monitor a window is on, for the sizes the module draws in pixels: they are given for
// 96 dots per inch and grow with the window's, so that glyphs and swatches are not clipped in a host that is
// aware of each monitor's resolution.
#pragma once

#include "platform/Types.h"

// GetDpiForWindow where Windows has it (bound at run time); else the resolution of the window's screen.
int WindowDpi(HWND window);
// pixelsAt96 at the window's resolution, rounded.
int ScaleForWindow(HWND window, int pixelsAt96);
// The system's message font at the window's resolution (SystemParametersInfoForDpi where Windows has it, bound at
// run time; else the system's, which is the resolution the process started with). False when there is none.
bool MessageFontForWindow(HWND window, LOGFONTW& font);
