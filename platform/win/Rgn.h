// CRgn: a region, in device coordinates when it serves as a clip region.
#pragma once

#include "GdiObject.h"

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int left, int top, int right, int bottom)
    {
        return Attach(::CreateRectRgn(left, top, right, bottom));
    }
};
