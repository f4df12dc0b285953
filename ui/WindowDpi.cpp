#include "WindowDpi.h"

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);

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
    // Looked up at every call (it is cheap), so that a stand-in for it is seen as soon as it is there.
    const GetDpiForWindowFn getDpiForWindow = BindGetDpiForWindow();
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

bool MessageFontForWindow(HWND window, LOGFONTW& font)
{
    static const auto forDpi = [] {
        const HMODULE user = ::GetModuleHandleW(L"user32.dll");
        return user ? reinterpret_cast<SystemParametersInfoForDpiFn>(
                          reinterpret_cast<void*>(::GetProcAddress(user, "SystemParametersInfoForDpi")))
                    : nullptr;
    }();
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof(metrics);
    const bool got = forDpi && window
        ? forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, static_cast<UINT>(WindowDpi(window)))
        : ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    if (got)
        font = metrics.lfMessageFont;
    return got;
}
