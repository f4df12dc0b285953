// CToolTipCtrl: a tooltip window whose owner relays its mouse messages to it.
#pragma once

#include "Wnd.h"

class PLATFORM_API CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)

public:
    BOOL Create(CWnd* parent, DWORD style = 0);
    // With a rectangle, the tool is that area of the window under the given ID; without, the window itself.
    BOOL AddTool(CWnd* wnd, const char16_t* text, LPCRECT rect = nullptr, UINT_PTR id = 0);
    void UpdateTipText(const char16_t* text, CWnd* wnd, UINT_PTR id = 0);
    void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
    void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
};
