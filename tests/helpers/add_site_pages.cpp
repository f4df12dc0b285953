// Adds the site's pages to the menu in the host's editor window, from another program of the same Wine prefix,
// as a person does with the menu: Object > Add pages from site..., OK with the top of the menu chosen, File >
// Save, then the close box. Prints the window's title after the save; exit status 0 once the window closed.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The editor's window class and command identifiers (host/editor/EditorCommands.h); a helper program
// includes nothing of the host.
const wchar_t kEditorWindowClass[] = L"CorvaneEditor";
const unsigned kCommandSave = 100;
const unsigned kCommandAddSitePages = 111;
const int kMinute = 60000;

template <typename Condition>
bool WaitFor(Condition condition)
{
    for (int waited = 0; waited < kMinute; waited += 100) {
        if (condition())
            return true;
        Sleep(100);
    }
    return condition();
}

bool Fail(const char* what)
{
    std::fprintf(stderr, "add_site_pages: %s within a minute\n", what);
    return false;
}

std::wstring Title(HWND window)
{
    wchar_t title[512] = {};
    GetWindowTextW(window, title, 512);
    return title;
}

struct Search {
    HWND owner;
    HWND found;
};

// The Add pages from site dialog over the editor.
HWND AddPagesDialog(HWND editor)
{
    Search search { editor, nullptr };
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (GetWindow(window, GW_OWNER) != s->owner || !IsWindowVisible(window) || Title(window) != L"Add pages from site")
                return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool Run()
{
    HWND editor = nullptr;
    if (!WaitFor([&] { return (editor = FindWindowW(kEditorWindowClass, nullptr)) != nullptr; }))
        return Fail("no editor window came up");
    // The window shows its title once it has loaded the record.
    if (!WaitFor([&] { return !Title(editor).empty(); }))
        return Fail("the editor showed no title");
    PostMessageW(editor, WM_COMMAND, kCommandAddSitePages, 0);
    HWND dialog = nullptr;
    if (!WaitFor([&] { return (dialog = AddPagesDialog(editor)) != nullptr; }))
        return Fail("no Add pages from site dialog opened");
    PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    if (!WaitFor([&] { return !IsWindow(dialog) && Title(editor)[0] == L'*'; }))
        return Fail("the pages were not added");
    PostMessageW(editor, WM_COMMAND, kCommandSave, 0);
    if (!WaitFor([&] { return Title(editor)[0] != L'*'; }))
        return Fail("the menu was not saved");
    std::printf("%ls\n", Title(editor).c_str());
    std::fflush(stdout);
    PostMessageW(editor, WM_CLOSE, 0, 0);
    if (!WaitFor([&] { return !IsWindow(editor); }))
        return Fail("the editor window did not close");
    return true;
}

} // namespace

int wmain() { return Run() ? 0 : 1; }
