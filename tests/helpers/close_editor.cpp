// Closes the host's editor window as its close box does, from another program of the same Wine prefix: waits
// up to a minute for the window, prints its title and posts WM_CLOSE. Exit status 0 once it was closed.
#include <windows.h>

#include <cstdio>

int wmain()
{
    // The editor's window class (host/editor/EditorCommands.h); a helper program includes nothing of the host.
    const wchar_t kEditorWindowClass[] = L"CorvaneEditor";
    HWND window = nullptr;
    for (int waited = 0; waited < 60000 && !(window = FindWindowW(kEditorWindowClass, nullptr)); waited += 100)
        Sleep(100);
    if (!window) {
        std::fputs("close_editor: no editor window came up within a minute\n", stderr);
        return 1;
    }
    // The window shows its title once it has loaded the record.
    wchar_t title[512] = {};
    for (int waited = 0; waited < 60000 && IsWindow(window) && !GetWindowTextW(window, title, 512); waited += 100)
        Sleep(100);
    std::printf("%ls\n", title);
    std::fflush(stdout);
    PostMessageW(window, WM_CLOSE, 0, 0);
    for (int waited = 0; waited < 60000 && IsWindow(window); waited += 100)
        Sleep(100);
    if (IsWindow(window)) {
        std::fputs("close_editor: the editor window is still open a minute after WM_CLOSE\n", stderr);
        return 1;
    }
    return 0;
}
