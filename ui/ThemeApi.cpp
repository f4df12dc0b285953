#include "ThemeApi.h"

#include <cwchar>

namespace {

template <typename Fn>
Fn Bind(HMODULE library, const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

// A theme opened for no window (an application without a main window) belongs to no window that can
// go, so it is kept and closed like any other rather than opened afresh, and leaked, at every drawing.
bool IsAlive(HWND hWnd) { return !hWnd || ::IsWindow(hWnd); }

} // namespace

CThemeApi::CThemeApi(const wchar_t* library)
{
    m_hLibrary = ::GetModuleHandleW(library);
    if (!m_hLibrary) {
        m_hLibrary = ::LoadLibraryW(library);
        m_bLoadedLibrary = m_hLibrary != nullptr;
    }
    if (!m_hLibrary)
        return;
    m_pfnOpenThemeData = Bind<OpenThemeDataFn>(m_hLibrary, "OpenThemeData");
    m_pfnCloseThemeData = Bind<CloseThemeDataFn>(m_hLibrary, "CloseThemeData");
    m_pfnDrawThemeBackground = Bind<DrawThemeBackgroundFn>(m_hLibrary, "DrawThemeBackground");
    m_pfnIsAppThemed = Bind<IsAppThemedFn>(m_hLibrary, "IsAppThemed");
}

CThemeApi::~CThemeApi()
{
    Close();
    if (m_bLoadedLibrary)
        ::FreeLibrary(m_hLibrary);
}

BOOL CThemeApi::IsAppThemed() const { return m_pfnIsAppThemed ? m_pfnIsAppThemed() : FALSE; }

HTHEME CThemeApi::Open(HWND hWnd, const wchar_t* classList)
{
    if (!m_pfnOpenThemeData)
        return nullptr;
    wchar_t name[kClassListLength + 1] {};
    if (classList && *classList)
        std::wcsncpy(name, classList, kClassListLength);
    else
        ::GetClassNameW(hWnd, name, kClassListLength + 1);
    if (m_hTheme && ::lstrcmpiW(name, m_szClassList) == 0 && hWnd == m_hWndTheme && IsAlive(hWnd))
        return m_hTheme;
    Close();
    const HTHEME theme = m_pfnOpenThemeData(hWnd, name);
    if (theme) {
        m_hTheme = theme;
        std::wcscpy(m_szClassList, name);
        m_hWndTheme = hWnd;
    }
    return theme;
}

BOOL CThemeApi::DrawBackground(HDC dc, int part, int state, const RECT& rect) const
{
    if (!m_pfnDrawThemeBackground)
        return TRUE;
    return SUCCEEDED(m_pfnDrawThemeBackground(m_hTheme, dc, part, state, &rect, &rect));
}

void CThemeApi::Close(BOOL keepOpen)
{
    if (keepOpen || !m_hTheme)
        return;
    // Closed only while its window exists (or when it has none), as closing a stale one can fault; this
    // compiler has no structured-exception guard to put around the call.
    if (m_pfnCloseThemeData && IsAlive(m_hWndTheme))
        m_pfnCloseThemeData(m_hTheme);
    m_hTheme = nullptr;
    m_szClassList[0] = L'\0';
    m_hWndTheme = nullptr;
}
