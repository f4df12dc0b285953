#include "Wnd.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// All windows live on the one user-interface thread.
std::unordered_map<HWND, CWnd*>& PermanentMap()
{
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

// The wrappers FromHandle made, in the order it made them, so that a modal session can free those made
// since it began.
struct TemporaryWrappers {
    std::unordered_map<HWND, CWnd*> byHandle;
    // With the handle each was made for: a wrapper's own may have been cleared since (DestroyWindow).
    std::vector<std::pair<HWND, std::unique_ptr<CWnd>>> inOrder;
    // Where each modal session open now began in inOrder, innermost last.
    std::vector<size_t> sessions;
};

TemporaryWrappers& Temporary()
{
    static TemporaryWrappers wrappers;
    return wrappers;
}

void DeleteTemporaryWrappersFrom(size_t first)
{
    auto& temporary = Temporary();
    while (temporary.inOrder.size() > first) {
        auto& [hWnd, wnd] = temporary.inOrder.back();
        temporary.byHandle.erase(hWnd);
        // A wrapper never owned or subclassed its window: the handle goes without the destructor seeing it.
        wnd->m_hWnd = nullptr;
        temporary.inOrder.pop_back();
    }
}

} // namespace

CTempWndScope::CTempWndScope() { Temporary().sessions.push_back(Temporary().inOrder.size()); }

CTempWndScope::~CTempWndScope()
{
    auto& sessions = Temporary().sessions;
    DeleteTemporaryWrappersFrom(sessions.back());
    sessions.pop_back();
}

void AfxDeleteTempWnds()
{
    const auto& sessions = Temporary().sessions;
    DeleteTemporaryWrappersFrom(sessions.empty() ? 0 : sessions.back());
}

size_t AfxGetTempWndCount() { return Temporary().inOrder.size(); }

// The object a window being created by CreateEx belongs to, picked up by the creation hook.
struct AfxWindowInit {
    static thread_local CWnd* pending;

    static LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND && pending) {
            CWnd* wnd = pending;
            pending = nullptr;
            const HWND hWnd = reinterpret_cast<HWND>(wParam);
            wnd->Attach(hWnd);
            wnd->m_pfnSuper = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

thread_local CWnd* AfxWindowInit::pending = nullptr;

CWnd::~CWnd()
{
    if (!m_hWnd)
        return;
    if (m_bCreated)
        ::DestroyWindow(m_hWnd);
    if (m_hWnd)
        UnsubclassWindow();
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (CWnd* permanent = FromHandlePermanent(hWnd))
        return permanent;
    auto& temporary = Temporary();
    CWnd*& wrapper = temporary.byHandle[hWnd];
    if (!wrapper) {
        temporary.inOrder.emplace_back(hWnd, std::make_unique<CWnd>());
        wrapper = temporary.inOrder.back().second.get();
        wrapper->m_hWnd = hWnd;
    }
    return wrapper;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    auto& map = PermanentMap();
    const auto found = map.find(hWnd);
    return found == map.end() ? nullptr : found->second;
}

BOOL CWnd::Attach(HWND hWnd)
{
    if (!hWnd || m_hWnd || FromHandlePermanent(hWnd))
        return FALSE;
    PermanentMap()[hWnd] = this;
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    const HWND hWnd = m_hWnd;
    if (hWnd)
        PermanentMap().erase(hWnd);
    m_hWnd = nullptr;
    m_bCreated = false;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    const HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return control && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow()
{
    if (m_pfnSuper && ::IsWindow(m_hWnd))
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::CreateEx(DWORD exStyle, const char16_t* className, const char16_t* windowName, DWORD style, int x, int y,
    int width, int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
    if (m_hWnd)
        return FALSE;
    const HHOOK hook = ::SetWindowsHookExW(WH_CBT, &AfxWindowInit::CbtHook, nullptr, ::GetCurrentThreadId());
    AfxWindowInit::pending = this;
    const HWND hWnd = ::CreateWindowExW(exStyle, AfxW(className), AfxW(windowName), style, x, y, width, height, parent,
        idOrMenu, ::GetModuleHandleW(nullptr), param);
    AfxWindowInit::pending = nullptr;
    ::UnhookWindowsHookEx(hook);
    if (!hWnd) {
        // A window that failed in WM_CREATE is gone again; forget it if the hook attached it.
        if (m_hWnd)
            Detach();
        return FALSE;
    }
    m_bCreated = true;
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char16_t* className, const char16_t* windowName, DWORD style,
    const RECT& rect, CWnd* parent, UINT id, LPVOID param)
{
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    const BOOL destroyed = ::DestroyWindow(m_hWnd);
    // A window that was only attached never tells us it is gone.
    if (destroyed && m_hWnd)
        Detach();
    return destroyed;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

void CWnd::OnNcDestroy()
{
    Default();
    Detach();
    m_pfnSuper = nullptr;
    PostNcDestroy();
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    const DWORD style = GetStyle();
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    if (flags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    const DWORD style = GetExStyle();
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(changed));
    if (flags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

void CWnd::GetWindowText(CString& text) const
{
    const int length = ::GetWindowTextLengthW(m_hWnd);
    char16_t* buffer = text.GetBuffer(length);
    const int copied = ::GetWindowTextW(m_hWnd, AfxW(buffer), length + 1);
    text.ReleaseBuffer(copied);
}

CString CWnd::GetWindowText() const
{
    CString text;
    GetWindowText(text);
    return text;
}

HWND AfxGetSafeOwner(CWnd* parent)
{
    HWND owner = parent ? parent->m_hWnd : ::GetActiveWindow();
    if (owner)
        owner = ::GetAncestor(owner, GA_ROOT);
    return owner ? ::GetLastActivePopup(owner) : nullptr;
}

IMPLEMENT_DYNAMIC(CWnd, CObject)

// The table every map ends in: the messages each window object must see.
const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

AFX_MAP_WARNINGS_OFF
const AFX_MSGMAP* CWnd::GetThisMessageMap()
{
    using ThisClass = CWnd;
    static const AFX_MSGMAP_ENTRY entries[] = {
        ON_WM_NCDESTROY() { 0, 0, 0, 0, AfxSig_end, nullptr },
    };
    static const AFX_MSGMAP map = { nullptr, entries };
    return &map;
}
AFX_MAP_WARNINGS_ON

int CWnd::RunModalLoop()
{
    const CTempWndScope session;
    while (ContinueModal()) {
        MSG msg;
        // Between two messages no handler runs, so nothing holds a wrapper made since the loop began.
        AfxDeleteTempWnds();
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The outer loop ends too: the quit message is put back for it.
            if (got == 0)
                ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_bContinueModal = FALSE;
            break;
        }
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return m_nModalResult;
}

void CWnd::EndModalLoop(int result)
{
    m_nModalResult = result;
    if (m_bContinueModal) {
        m_bContinueModal = FALSE;
        // Wakes the loop if the call came from outside its own messages.
        PostMessage(WM_NULL);
    }
}
