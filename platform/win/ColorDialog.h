// CColorDialog: the system's colour dialog, modal on its owner.
#pragma once

#include "Wnd.h"

#include <commdlg.h>

class PLATFORM_API CColorDialog {
public:
    // The custom colours are shared by every colour dialog of the process, as the user expects.
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

    // IDOK when the user chose a colour, else IDCANCEL.
    INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLORW m_cc {};

private:
    CWnd* m_pParentWnd;
};
