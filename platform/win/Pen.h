// CPen: a cosmetic or geometric pen of one colour.
#pragma once

#include "GdiObject.h"

class CPen : public CGdiObject {
public:
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
};
