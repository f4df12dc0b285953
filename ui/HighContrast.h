// High contrast: the user's own colour scheme, which the module's fixed highlight colours must give way to.
#pragma once

#include <windows.h>

// Asked at every drawing, so that a scheme switched on while a dialog is open shows at its next paint.
inline bool IsHighContrastOn()
{
    HIGHCONTRASTW settings { sizeof(settings), 0, nullptr };
    return ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(settings), &settings, 0)
        && (settings.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// A chosen entry's colours: under high contrast the system's highlight pair, which the scheme makes legible.
struct HighlightColors {
    COLORREF fill;
    COLORREF frame;
    COLORREF text;
};
