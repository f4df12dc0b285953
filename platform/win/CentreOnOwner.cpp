/*
 * Centres a modal window over its owner by catching its activation in a CBT hook of the thread.
 * Scopes form a per-thread stack, which the hook procedure walks from the innermost outward until
 * an unused scope has the activated window's owner. Scopes must end in reverse order of creation
 * and on their own thread, because each destructor puts its outer scope back on top.
 */
#include "CentreOnOwner.h"

#include <algorithm>

namespace {

// One hook for all nested scopes of a thread, held by the outermost.
thread_local CCentreOnOwner* t_pInnermost = nullptr;
thread_local HHOOK t_hHook = nullptr;

} // namespace

CCentreOnOwner::CCentreOnOwner(HWND owner)
    : m_hOwner(owner)
    , m_pOuter(t_pInnermost)
{
    // A scope without an owner installs no hook, so one nested in it may install and hold it
    // instead.
    if (!t_hHook && m_hOwner)
        t_hHook = m_hHook = ::SetWindowsHookExW(WH_CBT, &CbtProc, nullptr, ::GetCurrentThreadId());
    t_pInnermost = this;
}

CCentreOnOwner::~CCentreOnOwner()
{
    t_pInnermost = m_pOuter;
    if (m_hHook) {
        ::UnhookWindowsHookEx(m_hHook);
        t_hHook = nullptr;
    }
}

LRESULT CALLBACK CCentreOnOwner::CbtProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        const HWND owner = ::GetWindow(window, GW_OWNER);
        for (CCentreOnOwner* scope = t_pInnermost; scope; scope = scope->m_pOuter) {
            if (!scope->m_bDone && scope->m_hOwner && scope->m_hOwner == owner) {
                // Uses the scope up, so that it does not pull the window back when it is activated
                // again.
                scope->m_bDone = true;
                AfxCentreOver(window, owner);
                break;
            }
        }
    }
    return ::CallNextHookEx(t_hHook, code, wParam, lParam);
}

void AfxCentreOver(HWND window, HWND owner)
{
    RECT rect;
    RECT over;
    if (!owner || !::GetWindowRect(window, &rect) || !::GetWindowRect(owner, &over))
        return;
    MONITORINFO monitor {};
    monitor.cbSize = sizeof(monitor);
    if (!::GetMonitorInfoW(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT& work = monitor.rcWork;
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    // An owner from 100 to 500 and a width of 200 give (600 - 200) / 2 = 200, which leaves 100 on
    // either side.
    LONG x = (over.left + over.right - width) / 2;
    LONG y = (over.top + over.bottom - height) / 2;
    // Inside the work area, its top-left corner first when it is larger.
    x = std::max(std::min(x, work.right - width), work.left);
    y = std::max(std::min(y, work.bottom - height), work.top);
    ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int AfxMessageBoxOver(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    const CCentreOnOwner centre(owner);
    return ::MessageBoxW(owner, text, caption, type);
}
