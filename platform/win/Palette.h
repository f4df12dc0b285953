// CPalette: a logical palette.
#pragma once

#include "GdiObject.h"

class CPalette : public CGdiObject {
public:
    BOOL CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
    HPALETTE GetSafeHandle() const { return static_cast<HPALETTE>(m_hObject); }
};
