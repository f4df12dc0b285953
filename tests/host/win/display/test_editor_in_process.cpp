// The editor run inside the test program, where what Wine lacks can be stood in: the reasons a program gives
// for refusing the end of the session (Wine's ShutdownBlockReasonCreate fails as not implemented), and
// WM_DPICHANGED, whose rectangle no message between programs carries. The rest of the editor is tested on its
// own program (test_editor_window.cpp).
#include "EditorDriver.h"

#include "host/editor/EditorWindow.h"
#include "host/files/PngFile.h"
#include "host/module/ExtensionModule.h"
#include "tests/helpers/win/ImportPatch.h"
#include "tests/host/win/PublishTestFiles.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

using editor_driver::WaitFor;

namespace {

// A visible top-level window of this program with the class (and owner, when given).
HWND OwnWindow(const wchar_t* className, HWND owner)
{
    editor_driver::Found found { GetCurrentProcessId(), className, owner, nullptr };
    EnumWindows(editor_driver::FindTopLevel, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

// The editor on a copy of the example record, on this thread, while steps drive it from another; whatever
// the steps leave, the window is gone at the end.
void RunEditorHere(const std::wstring& test, const std::function<void(HWND)>& steps)
{
    const std::filesystem::path record = FreshFolder(L"editor-" + test) / L"menu.bin";
    std::filesystem::copy_file(SourcePath(L"examples/menu-record.bin"), record);
    const std::wstring modulePath = TestFolder() + L"Ramulet.ukvx";
    CExtensionModule module(reinterpret_cast<const char16_t*>(modulePath.c_str()));
    ASSERT_TRUE(module.IsLoaded());
    auto object = module.CreateObject();
    const std::wstring path = record.wstring();
    CEditorDocument document(*object, CString(reinterpret_cast<const char16_t*>(path.c_str())));
    CEditorWindow window(module, document, EditorSettings {});
    std::thread driver([&] {
        HWND editor = nullptr;
        if (!WaitFor([&] { return (editor = OwnWindow(kEditorWindowClass, nullptr)) != nullptr; })) {
            ADD_FAILURE() << "the editor window did not open";
            return;
        }
        steps(editor);
        if (IsWindow(editor)) {
            PostMessageW(editor, WM_DESTROY, 0, 0);
            WaitFor([&] { return !IsWindowVisible(editor); }, 5000);
        }
    });
    window.Run();
    driver.join();
}

std::mutex g_lock;
HWND g_blocking = nullptr;
std::wstring g_reason;

BOOL WINAPI BlockAsWindowsDoes(HWND window, LPCWSTR reason)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    g_blocking = window;
    g_reason = reason;
    return TRUE;
}

BOOL WINAPI UnblockAsWindowsDoes(HWND window)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    if (window != g_blocking)
        return FALSE;
    g_blocking = nullptr;
    return TRUE;
}

std::pair<HWND, std::wstring> Blocked()
{
    const std::lock_guard<std::mutex> hold(g_lock);
    return { g_blocking, g_reason };
}

} // namespace

TEST(EditorInProcess, TheRefusalOfTheSessionsEndCarriesAReasonNamingTheRecordUntilTheQuestionIsAnswered)
{
    const ImportPatch block("user32.dll", "ShutdownBlockReasonCreate", reinterpret_cast<void*>(&BlockAsWindowsDoes));
    const ImportPatch unblock("user32.dll", "ShutdownBlockReasonDestroy", reinterpret_cast<void*>(&UnblockAsWindowsDoes));
    ASSERT_TRUE(block.Patched() && unblock.Patched());
    RunEditorHere(L"session-reason", [](HWND editor) {
        PostMessageW(editor, WM_COMMAND, MAKEWPARAM(kCommandFirstBreakpoint + 2, 0), 0);
        ASSERT_TRUE(WaitFor([&] { return editor_driver::WindowText(editor) == L"*menu.bin - Corvane"; }));
        DWORD_PTR answer = 0;
        ASSERT_TRUE(SendMessageTimeoutW(editor, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, &answer));
        EXPECT_EQ(answer, static_cast<DWORD_PTR>(FALSE));
        EXPECT_EQ(Blocked(), std::make_pair(editor, std::wstring(L"The menu in menu.bin has changes that are not saved.")));
        HWND box = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (box = OwnWindow(L"#32770", editor)) != nullptr; })) << "no question";
        EXPECT_EQ(Blocked().first, editor) << "the reason went before the question was answered";
        editor_driver::CEditorRun::Answer(box, IDNO);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(editor); })) << "No did not close the editor";
        EXPECT_EQ(Blocked().first, nullptr) << "the reason stayed after the answer";
    });
}

// Moved to a monitor of another resolution, the editor takes the rectangle Windows suggests with the message,
// which keeps it under the pointer at its size there; the picture is kept beside the build.
TEST(EditorInProcess, ANewResolutionTakesTheRectangleWindowsSuggests)
{
    RunEditorHere(L"dpi-changed", [](HWND editor) {
        RECT before {};
        GetWindowRect(editor, &before);
        const RECT suggested { before.left + 8, before.top + 16, before.left + 8 + (before.right - before.left) * 3 / 2,
            before.top + 16 + (before.bottom - before.top) * 3 / 2 };
        SendMessageW(editor, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
        RECT after {};
        GetWindowRect(editor, &after);
        EXPECT_EQ(std::vector<LONG>({ after.left, after.top, after.right, after.bottom }),
            std::vector<LONG>({ suggested.left, suggested.top, suggested.right, suggested.bottom }));
        UpdateWindow(editor);
        wchar_t folder[MAX_PATH] = {};
        if (GetEnvironmentVariableW(L"RAMULET_SCREENSHOTS", folder, MAX_PATH)) {
            CreateDirectoryW(folder, nullptr);
            CCanvas picture(after.right - after.left, after.bottom - after.top);
            const HDC screen = GetDC(nullptr);
            BitBlt(picture.Dc(), 0, 0, picture.Width(), picture.Height(), screen, after.left, after.top, SRCCOPY);
            ReleaseDC(nullptr, screen);
            WritePngFile(reinterpret_cast<const char16_t*>((std::wstring(folder) + L"\\editor-window-dpi-changed.png").c_str()),
                picture.Bits(), picture.Width(), picture.Height());
        }
        PostMessageW(editor, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(editor); })) << "the editor did not close";
    });
}
