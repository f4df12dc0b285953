// The few visual-style functions the colour picker draws its arrow with, bound by name at run time so
// that the module loads where "UxTheme.dll" is missing.
#pragma once

#include "platform/Types.h"

using HTHEME = HANDLE;

class CThemeApi {
public:
    // The library is the system's "UxTheme.dll" unless a test names another (a missing one, for the
    // classic look).
    explicit CThemeApi(const wchar_t* library = L"UxTheme.dll");
    CThemeApi(const CThemeApi&) = delete;
    CThemeApi& operator=(const CThemeApi&) = delete;
    ~CThemeApi();

    // False when the library or the function is missing.
    BOOL IsAppThemed() const;
    // The cached handle when the class list (ignoring case) and a still existing window match; else the
    // old handle is closed and a new one opened. An empty class list means the window's class name.
    HTHEME Open(HWND hWnd, const wchar_t* classList);
    // Success when the function is missing.
    BOOL DrawBackground(HDC dc, int part, int state, const RECT& rect) const;
    // Nothing when keepOpen is set; the picker keeps its handle until it goes.
    void Close(BOOL keepOpen = FALSE);

private:
    using OpenThemeDataFn = HTHEME(WINAPI*)(HWND, LPCWSTR);
    using CloseThemeDataFn = HRESULT(WINAPI*)(HTHEME);
    using DrawThemeBackgroundFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
    using IsAppThemedFn = BOOL(WINAPI*)();

    HMODULE m_hLibrary { nullptr };
    bool m_bLoadedLibrary { false };
    OpenThemeDataFn m_pfnOpenThemeData { nullptr };
    CloseThemeDataFn m_pfnCloseThemeData { nullptr };
    DrawThemeBackgroundFn m_pfnDrawThemeBackground { nullptr };
    IsAppThemedFn m_pfnIsAppThemed { nullptr };

    HTHEME m_hTheme { nullptr };
    static constexpr int kClassListLength = 260;
    wchar_t m_szClassList[kClassListLength + 1] {};
    HWND m_hWndTheme { nullptr };
};
