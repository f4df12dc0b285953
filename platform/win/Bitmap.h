// CBitmap: a bitmap for drawing off-screen.
#pragma once

#include "DC.h"

class CBitmap : public CGdiObject {
public:
    // Of the device's colour format, so that it can be copied to that device in one block.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height)
    {
        return Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
    }
};
