// The reason the editor gives Windows for refusing the end of the session. Wine has no such reasons
// (ShutdownBlockReasonCreate fails as not implemented), so the editor runs in this program, whose imports
// stand in Windows' functions: the reason is kept for the window from the refusal until the question has been
// answered. The rest of the session's end is tested on the editor's own program (test_editor_window.cpp).
#include "EditorDriver.h"

#include "host/editor/EditorWindow.h"
#include "host/module/ExtensionModule.h"
#include "tests/helpers/win/ImportPatch.h"
#include "tests/host/win/PublishTestFiles.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

using editor_driver::WaitFor;

namespace {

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

// A visible top-level window of this program with the class (and owner, when given).
HWND OwnWindow(const wchar_t* className, HWND owner)
{
    editor_driver::Found found { GetCurrentProcessId(), className, owner, nullptr };
    EnumWindows(editor_driver::FindTopLevel, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

} // namespace

TEST(EditorSessionEnd, TheRefusalCarriesAReasonNamingTheRecordUntilTheQuestionIsAnswered)
{
    const ImportPatch block("user32.dll", "ShutdownBlockReasonCreate", reinterpret_cast<void*>(&BlockAsWindowsDoes));
    const ImportPatch unblock("user32.dll", "ShutdownBlockReasonDestroy", reinterpret_cast<void*>(&UnblockAsWindowsDoes));
    ASSERT_TRUE(block.Patched() && unblock.Patched());
    const std::filesystem::path record = FreshFolder(L"editor-session-reason") / L"menu.bin";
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
        ASSERT_TRUE(WaitFor([&] { return (editor = OwnWindow(kEditorWindowClass, nullptr)) != nullptr; }));
        // Whatever fails below, the editor is closed at the end, so that Run returns.
        struct CloseAtEnd {
            HWND editor;
            ~CloseAtEnd()
            {
                if (IsWindow(editor))
                    PostMessageW(editor, WM_DESTROY, 0, 0);
            }
        } closeAtEnd { editor };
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
    window.Run();
    driver.join();
}
