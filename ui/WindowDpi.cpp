#include "WindowDpi.h"

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

// Windows 10 version 1607 and later.
GetDpiForWindowFn BindGetDpiForWindow()
{
    const HMODULE user = ::GetModuleHandleW(L"user32.dll");
    return user ? reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(::GetProcAddress(user, "GetDpiForWindow")))
                : nullptr;
}

} // namespace

int WindowDpi(HWND window)
{
    static const GetDpiForWindowFn getDpiForWindow = BindGetDpiForWindow();
    if (window && getDpiForWindow) {
        const UINT dpi = getDpiForWindow(window);
        if (dpi > 0)
            return static_cast<int>(dpi);
    }
    const HDC dc = ::GetDC(window);
    const int dpi = dc ? ::GetDeviceCaps(dc, LOGPIXELSX) : 0;
    if (dc)
        ::ReleaseDC(window, dc);
    return dpi > 0 ? dpi : 96;
}

int ScaleForWindow(HWND window, int pixelsAt96) { return ::MulDiv(pixelsAt96, WindowDpi(window), 96); }
