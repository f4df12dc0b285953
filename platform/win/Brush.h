// CBrush: a solid brush of one colour.
#pragma once

#include "GdiObject.h"

class CBrush : public CGdiObject {
public:
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    HBRUSH GetSafeHandle() const { return static_cast<HBRUSH>(m_hObject); }
};
