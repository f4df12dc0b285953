#include "MessageMap.h"

#include "DC.h"
#include "Wnd.h"

namespace {

bool IsReflected(UINT message, UINT base) { return message == WM_REFLECT_BASE + base; }

bool Matches(const AFX_MSGMAP_ENTRY& entry, UINT message, UINT code, UINT id)
{
    if (entry.nMessage != message)
        return false;
    if (message == WM_COMMAND || message == WM_NOTIFY)
        return entry.nCode == code && entry.nID <= id && id <= entry.nLastID;
    if (IsReflected(message, WM_COMMAND) || IsReflected(message, WM_NOTIFY))
        return entry.nCode == code;
    return true;
}

// The handler's own type, as the entry's signature says.
template <typename Handler>
Handler As(AFX_PMSG pfn)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
    return reinterpret_cast<Handler>(pfn);
#pragma GCC diagnostic pop
}

// The message being handled, for Default(); nested sends save and restore it.
thread_local MSG t_currentMessage {};

} // namespace

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id)
{
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nSig != AfxSig_end; ++entry) {
            if (Matches(*entry, message, code, id))
                return entry;
        }
        if (map->pfnGetBaseMap == nullptr)
            break;
    }
    return nullptr;
}

// Calls one entry's handler with the arguments its signature takes from the message.
static LRESULT DispatchEntry(CWnd* wnd, const AFX_MSGMAP_ENTRY& entry, UINT message, WPARAM wParam, LPARAM lParam,
    LRESULT* notifyResult)
{
    const AFX_PMSG pfn = entry.pfn;
    switch (entry.nSig) {
    case AfxSig_vv:
        (wnd->*pfn)();
        return 0;
    case AfxSig_bv:
        return (wnd->*As<BOOL (CWnd::*)()>(pfn))();
    case AfxSig_lwl:
        return (wnd->*As<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam);
    case AfxSig_vNMHDR: {
        LRESULT local = 0;
        LRESULT* result = notifyResult ? notifyResult : &local;
        (wnd->*As<void (CWnd::*)(NMHDR*, LRESULT*)>(pfn))(reinterpret_cast<NMHDR*>(lParam), result);
        return *result;
    }
    case AfxSig_vwii:
        (wnd->*As<void (CWnd::*)(UINT, int, int)>(pfn))(static_cast<UINT>(wParam),
            static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    case AfxSig_vMINMAX:
        (wnd->*As<void (CWnd::*)(MINMAXINFO*)>(pfn))(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case AfxSig_bDC: {
        CDC dc;
        dc.Attach(reinterpret_cast<HDC>(wParam));
        return (wnd->*As<BOOL (CWnd::*)(CDC*)>(pfn))(&dc);
    }
    case AfxSig_vwp:
        (wnd->*As<void (CWnd::*)(UINT, CPoint)>(pfn))(static_cast<UINT>(wParam), CPoint(lParam));
        return 0;
    case AfxSig_vwww:
        (wnd->*As<void (CWnd::*)(UINT, UINT, UINT)>(pfn))(
            static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case AfxSig_vtimer:
        (wnd->*As<void (CWnd::*)(UINT_PTR)>(pfn))(static_cast<UINT_PTR>(wParam));
        return 0;
    case AfxSig_vbd:
        (wnd->*As<void (CWnd::*)(BOOL, DWORD)>(pfn))(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam));
        return 0;
    case AfxSig_vW:
        (wnd->*As<void (CWnd::*)(CWnd*)>(pfn))(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
        return 0;
    case AfxSig_vWl:
        (wnd->*As<void (CWnd::*)(CWnd*)>(pfn))(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
        return 0;
    case AfxSig_iCREATE:
        return (wnd->*As<int (CWnd::*)(LPCREATESTRUCT)>(pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case AfxSig_bHELP:
        return (wnd->*As<BOOL (CWnd::*)(HELPINFO*)>(pfn))(reinterpret_cast<HELPINFO*>(lParam));
    case AfxSig_vDRAW:
        (wnd->*As<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(pfn))(
            static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    case AfxSig_vMEASURE:
        (wnd->*As<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(pfn))(
            static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return TRUE;
    case AfxSig_vrange:
        (wnd->*As<void (CWnd::*)(UINT)>(pfn))(LOWORD(wParam));
        return 0;
    case AfxSig_vwWb:
        (wnd->*As<void (CWnd::*)(UINT, CWnd*, BOOL)>(pfn))(
            LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam));
        return 0;
    case AfxSig_end:
        break;
    }
    return 0;
}

LRESULT AfxCallWndProc(CWnd* wnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const MSG saved = t_currentMessage;
    t_currentMessage = { hWnd, message, wParam, lParam, 0, {} };
    LRESULT result = 0;
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        // The system's code between here and the message loop cannot be unwound through; the message
        // counts as handled with a zero result.
        result = 0;
    }
    // A handler that kept the base class from finishing still leaves no object mapped to a dead handle.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == wnd) {
        wnd->Detach();
        wnd->PostNcDestroy();
    }
    t_currentMessage = saved;
    return result;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (!wnd)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    return AfxCallWndProc(wnd, hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG& msg = t_currentMessage;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam);
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, result);
    // Owner-drawn items go to the control that draws them when it wants them.
    HWND item = nullptr;
    switch (message) {
    case WM_DRAWITEM:
        item = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->hwndItem;
        break;
    case WM_MEASUREITEM:
        item = ::GetDlgItem(m_hWnd, static_cast<int>(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->CtlID));
        break;
    case WM_COMPAREITEM:
        item = reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)->hwndItem;
        break;
    case WM_DELETEITEM:
        item = reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)->hwndItem;
        break;
    }
    if (item) {
        CWnd* child = FromHandlePermanent(item);
        if (child && child->OnChildNotify(message, wParam, lParam, result))
            return TRUE;
    }
    UINT code = 0;
    if (message == WM_REFLECT_BASE + WM_COMMAND)
        code = HIWORD(wParam);
    else if (message == WM_REFLECT_BASE + WM_NOTIFY)
        code = reinterpret_cast<NMHDR*>(lParam)->code;
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, code, 0);
    if (!entry)
        return FALSE;
    *result = DispatchEntry(this, *entry, message, wParam, lParam, result);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND control = reinterpret_cast<HWND>(lParam);
    if (control) {
        CWnd* child = FromHandlePermanent(control);
        if (child && child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    }
    // Menu commands and accelerators route as plain commands.
    const UINT code = control ? HIWORD(wParam) : 0;
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), WM_COMMAND, code, LOWORD(wParam));
    if (!entry)
        return FALSE;
    DispatchEntry(this, *entry, WM_COMMAND, wParam, lParam, nullptr);
    return TRUE;
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    CWnd* child = FromHandlePermanent(header->hwndFrom);
    if (child && child->OnChildNotify(WM_NOTIFY, wParam, lParam, result))
        return TRUE;
    const AFX_MSGMAP_ENTRY* entry
        = AfxFindMessageEntry(GetMessageMap(), WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
    if (!entry)
        return FALSE;
    *result = 0;
    DispatchEntry(this, *entry, WM_NOTIFY, wParam, lParam, result);
    return TRUE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: {
        LRESULT local = 0;
        const BOOL handled = OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, &local);
        if (handled && result)
            *result = local;
        return handled;
    }
    }
    return FALSE;
}

BOOL AfxPreTranslateMessage(MSG* msg)
{
    for (HWND hWnd = msg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
        if (wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
    }
    return FALSE;
}
