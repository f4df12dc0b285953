#include "ToolTipCtrl.h"
#include "platform/win/WideText.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    return CreateEx(0, AfxU(TOOLTIPS_CLASSW), nullptr, WS_POPUP | style, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent ? parent->m_hWnd : nullptr, nullptr);
}

namespace {

TTTOOLINFOW ToolInfo(CWnd* wnd, const char16_t* text, LPCRECT rect, UINT_PTR id)
{
    TTTOOLINFOW info {};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    if (rect || id) {
        info.hwnd = wnd->m_hWnd;
        info.uId = id;
        if (rect)
            info.rect = *rect;
    } else {
        info.uFlags = TTF_IDISHWND;
        info.hwnd = ::GetParent(wnd->m_hWnd);
        info.uId = reinterpret_cast<UINT_PTR>(wnd->m_hWnd);
    }
    info.lpszText = const_cast<LPWSTR>(AfxW(text));
    return info;
}

} // namespace

BOOL CToolTipCtrl::AddTool(CWnd* wnd, const char16_t* text, LPCRECT rect, UINT_PTR id)
{
    TTTOOLINFOW info = ToolInfo(wnd, text, rect, id);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::UpdateTipText(const char16_t* text, CWnd* wnd, UINT_PTR id)
{
    TTTOOLINFOW info = ToolInfo(wnd, text, nullptr, id);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}
