// High contrast as Windows switches it on, for as long as the object lives: SPI_GETHIGHCONTRAST says it is on
// and the system colours are Windows' "High Contrast Black" scheme. Wine keeps no high-contrast setting
// (SPI_SETHIGHCONTRAST is refused and SPI_GETHIGHCONTRAST always says off), so the program's own calls to
// SystemParametersInfoW go through a double; the colours are the system's own, set with SetSysColors and put
// back at the end.
#pragma once

#include "tests/helpers/win/ImportPatch.h"

#include <windows.h>

#include <iterator>

class HighContrastScheme {
public:
    // The scheme's colours that the tests look at.
    static constexpr COLORREF kWindow = RGB(0x00, 0x00, 0x00);
    static constexpr COLORREF kWindowText = RGB(0xFF, 0xFF, 0xFF);
    static constexpr COLORREF kHighlight = RGB(0x1A, 0xEB, 0xFF);
    static constexpr COLORREF kHighlightText = RGB(0x00, 0x00, 0x00);

    HighContrastScheme()
        : m_patch("user32.dll", "SystemParametersInfoW", reinterpret_cast<void*>(&Answer))
    {
        s_real = m_patch.Original();
        for (size_t i = 0; i < std::size(kElements); ++i)
            m_saved[i] = ::GetSysColor(kElements[i]);
        const COLORREF scheme[] = { kWindow, kWindowText, kHighlight, kHighlightText, RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF),
            RGB(0x80, 0x80, 0x80), RGB(0xFF, 0xFF, 0xFF), RGB(0x3F, 0xF2, 0x3F), RGB(0xFF, 0xFF, 0x00) };
        ::SetSysColors(static_cast<int>(std::size(kElements)), kElements, scheme);
    }
    HighContrastScheme(const HighContrastScheme&) = delete;
    HighContrastScheme& operator=(const HighContrastScheme&) = delete;
    ~HighContrastScheme() { ::SetSysColors(static_cast<int>(std::size(kElements)), kElements, m_saved); }

    bool Active() const { return m_patch.Patched(); }

private:
    static BOOL WINAPI Answer(UINT action, UINT size, void* data, UINT flags)
    {
        if (action == SPI_GETHIGHCONTRAST && data && size == sizeof(HIGHCONTRASTW)) {
            auto* settings = static_cast<HIGHCONTRASTW*>(data);
            settings->dwFlags = HCF_HIGHCONTRASTON | HCF_AVAILABLE;
            settings->lpszDefaultScheme = nullptr;
            return TRUE;
        }
        return reinterpret_cast<decltype(&::SystemParametersInfoW)>(s_real)(action, size, data, flags);
    }

    static constexpr int kElements[] = { COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT,
        COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_GRAYTEXT, COLOR_HOTLIGHT };
    static inline void* s_real = nullptr;
    ImportPatch m_patch;
    COLORREF m_saved[std::size(kElements)] {};
};
