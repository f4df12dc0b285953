// The colour pop-up's 140 cells in grid order, row by row, 14 to a row: each a colour and the name its
// tooltip shows.
#pragma once

#include "platform/Types.h"

struct NamedColor {
    COLORREF crColor;
    const char16_t* pszName;
};

constexpr int kNamedColorCount = 140;

extern const NamedColor g_NamedColors[kNamedColorCount];
