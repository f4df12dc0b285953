// The resolution Windows gives a window after it moved to a monitor of another one, for as long as the object
// lives: Wine gives every window the system's resolution and sends no WM_DPICHANGED, so the program's own look-up
// of GetDpiForWindow (bound at run time through GetProcAddress) finds a double that answers with the new one.
// The test then sends the message Windows would send.
#pragma once

#include "tests/helpers/win/ImportPatch.h"

#include <windows.h>

#include <cstring>

class WindowDpiDouble {
public:
    explicit WindowDpiDouble(UINT dpi)
        : m_patch("kernel32.dll", "GetProcAddress", reinterpret_cast<void*>(&Find))
    {
        s_dpi = dpi;
        s_real = m_patch.Original();
    }
    WindowDpiDouble(const WindowDpiDouble&) = delete;
    WindowDpiDouble& operator=(const WindowDpiDouble&) = delete;

    bool Active() const { return m_patch.Patched(); }
    // The other resolution than the system's: 144 dots per inch on a system of 96, else 96.
    static UINT Other()
    {
        const HDC screen = ::GetDC(nullptr);
        const int system = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        return system == 96 ? 144 : 96;
    }

private:
    static UINT WINAPI DpiForWindow(HWND) { return s_dpi; }
    static FARPROC WINAPI Find(HMODULE module, LPCSTR name)
    {
        if (reinterpret_cast<ULONG_PTR>(name) > 0xFFFF && std::strcmp(name, "GetDpiForWindow") == 0)
            return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&DpiForWindow));
        return reinterpret_cast<decltype(&::GetProcAddress)>(s_real)(module, name);
    }

    static inline UINT s_dpi = 96;
    static inline void* s_real = nullptr;
    ImportPatch m_patch;
};
