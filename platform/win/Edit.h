// CEdit: a text box.
#pragma once

#include "Wnd.h"

class PLATFORM_API CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)

public:
    void LimitText(int maxChars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars)); }
};
