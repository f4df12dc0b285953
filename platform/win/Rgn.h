// CRgn: a region, in device coordinates when it serves as a clip region.
#pragma once

#include "GdiObject.h"

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int left, int top, int right, int bottom)
    {
        return Attach(::CreateRectRgn(left, top, right, bottom));
    }
    // This region becomes a combination (RGN_AND, RGN_OR, ...) of the two; it must exist already.
    int CombineRgn(CRgn* first, CRgn* second, int mode)
    {
        return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(first->GetSafeHandle()),
            static_cast<HRGN>(second->GetSafeHandle()), mode);
    }
};
