// CButton: push buttons, check boxes and owner-drawn buttons.
#pragma once

#include "Wnd.h"

class PLATFORM_API CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)

public:
    BOOL Create(const char16_t* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateEx(0, u"BUTTON", caption, style | WS_CHILD, rect, parent, id);
    }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }

    // Owner-drawn buttons draw themselves here when their parent is asked to draw them.
    virtual void DrawItem(LPDRAWITEMSTRUCT) { }

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
