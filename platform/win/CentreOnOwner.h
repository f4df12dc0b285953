// Modal windows over the window that owns them: dialogs, property sheets, message boxes and the common
// dialogs open at the system's place otherwise (the owner's top-left corner or the middle of the screen).
#pragma once

#include "platform/Export.h"

#include <windows.h>

// While it lives, the first window of this thread that is activated with the given owner is moved so that
// its centre lies over the owner's, inside the owner's monitor's work area. Scopes nest.
class PLATFORM_API CCentreOnOwner {
public:
    explicit CCentreOnOwner(HWND owner);
    ~CCentreOnOwner();
    CCentreOnOwner(const CCentreOnOwner&) = delete;
    CCentreOnOwner& operator=(const CCentreOnOwner&) = delete;

private:
    static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam);

    HWND m_hOwner;
    HHOOK m_hHook { nullptr };
    CCentreOnOwner* m_pOuter;
    bool m_bDone { false };
};

// Moves the window so that its centre lies over the owner's, kept inside the owner's monitor's work area.
PLATFORM_API void AfxCentreOver(HWND window, HWND owner);

// MessageBoxW, centred over its owner.
PLATFORM_API int AfxMessageBoxOver(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);
