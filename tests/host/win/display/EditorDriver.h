// Drives the reference host's editor window from outside, as a person would: its window, its menu
// commands, keys and the message boxes it opens. Every wait has a deadline; a test that would hang
// fails with a message saying what it waited for, and the editor is ended.
#pragma once

#include "host/common/Placement.h"
#include "platform/win/Canvas.h"
#include "host/editor/EditorCommands.h"
#include "tests/host/win/HostProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace editor_driver {

constexpr DWORD kDeadlineMs = 60000;

// Polls until the condition holds or the deadline passes.
inline bool WaitFor(const std::function<bool()>& condition, DWORD deadlineMs = kDeadlineMs)
{
    const ULONGLONG end = GetTickCount64() + deadlineMs;
    while (!condition()) {
        if (GetTickCount64() > end)
            return false;
        Sleep(50);
    }
    return true;
}

inline std::wstring WindowText(HWND window)
{
    wchar_t text[1024] = {};
    InternalGetWindowText(window, text, 1024);
    return text;
}

struct Found {
    DWORD process;
    const wchar_t* className;
    HWND owner;
    HWND window;
};

inline BOOL CALLBACK FindTopLevel(HWND window, LPARAM lParam)
{
    auto* found = reinterpret_cast<Found*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (process == found->process && IsWindowVisible(window) && wcscmp(className, found->className) == 0
        && (!found->owner || GetWindow(window, GW_OWNER) == found->owner)) {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

// Which program runs the editor: the window program, as shortcuts and ./corvane edit start it, or the
// console program's edit verb, which has a console's Ctrl-C and close.
enum class EditorProgram { Window, Console };

// One run of the editor (the edit verb's arguments), with its window.
class CEditorRun {
public:
    explicit CEditorRun(const std::vector<std::wstring>& args, EditorProgram program = EditorProgram::Window)
    {
        std::wstring command = program == EditorProgram::Window ? Quote(TestFolder() + L"corvane-editor.exe")
                                                                : Quote(TestFolder() + L"corvane-host.exe") + L" edit";
        for (const auto& arg : args)
            command += L" " + Quote(arg);
        STARTUPINFOW startup {};
        startup.cb = sizeof(startup);
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process)) {
            ADD_FAILURE() << "cannot start the editor: error " << GetLastError();
            return;
        }
        if (!WaitFor([&] { return (m_hWnd = TopLevel(kEditorWindowClass, nullptr)) != nullptr || HasExited(); }) || !m_hWnd)
            ADD_FAILURE() << "the editor window did not open";
    }
    CEditorRun(const CEditorRun&) = delete;
    CEditorRun& operator=(const CEditorRun&) = delete;
    ~CEditorRun()
    {
        if (!m_process.hProcess)
            return;
        if (!HasExited()) {
            ADD_FAILURE() << "the editor was still running at the end of the test; it is ended";
            TerminateProcess(m_process.hProcess, 3);
            WaitForSingleObject(m_process.hProcess, kDeadlineMs);
        }
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
    }

    HWND Window() const { return m_hWnd; }
    // Ends the process at once, as Windows does after the end of the session.
    void Kill() const
    {
        TerminateProcess(m_process.hProcess, 1);
        WaitForSingleObject(m_process.hProcess, kDeadlineMs);
    }
    std::wstring Title() const { return WindowText(m_hWnd); }
    bool HasExited() const { return WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0; }

    void Command(unsigned id) const { PostMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    void Close() const { PostMessageW(m_hWnd, WM_CLOSE, 0, 0); }

    // A visible top-level window of the editor's process with that class (and owner, when given).
    HWND TopLevel(const wchar_t* className, HWND owner) const
    {
        Found found { m_process.dwProcessId, className, owner, nullptr };
        EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&found));
        return found.window;
    }

    // The dialog the editor opens over its window (a message box, a file dialog); null after the deadline.
    HWND WaitForDialog(const char* what) const
    {
        HWND dialog = nullptr;
        if (!WaitFor([&] { return (dialog = TopLevel(L"#32770", m_hWnd)) != nullptr; }))
            ADD_FAILURE() << "no dialog opened: " << what;
        return dialog;
    }
    bool NoDialogFor(DWORD ms) const { return !WaitFor([&] { return TopLevel(L"#32770", m_hWnd) != nullptr; }, ms); }

    // A message box's text.
    static std::wstring MessageText(HWND box)
    {
        const HWND text = GetDlgItem(box, 0xFFFF);
        std::wstring shown(static_cast<size_t>(GetWindowTextLengthW(text)) + 1, L'\0');
        shown.resize(static_cast<size_t>(std::max(GetWindowTextW(text, shown.data(), static_cast<int>(shown.size())), 0)));
        return shown;
    }
    static void Press(HWND dialog, int button)
    {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
    }
    // Presses the button and waits until the dialog has gone, so that the next dialog found is a new one.
    static void Answer(HWND dialog, int button)
    {
        Press(dialog, button);
        if (!WaitFor([&] { return !IsWindow(dialog); }))
            ADD_FAILURE() << "the dialog did not close";
    }

    // The exit code once the editor has ended; a failure when it does not end in time.
    DWORD WaitForExit() const
    {
        if (WaitForSingleObject(m_process.hProcess, kDeadlineMs) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "the editor did not end";
            return 0xFFFFFFFF;
        }
        DWORD code = 0;
        GetExitCodeProcess(m_process.hProcess, &code);
        return code;
    }

    // Real key presses, delivered to the editor as the foreground window.
    void Keys(const std::vector<WORD>& down) const
    {
        SetForegroundWindow(m_hWnd);
        if (!WaitFor([&] { return GetForegroundWindow() == m_hWnd; }))
            ADD_FAILURE() << "the editor did not come to the foreground";
        std::vector<INPUT> inputs;
        for (WORD key : down) {
            INPUT input {};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
            inputs.push_back(input);
        }
        for (auto it = down.rbegin(); it != down.rend(); ++it) {
            INPUT input {};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = *it;
            input.ki.dwFlags = KEYEVENTF_KEYUP;
            inputs.push_back(input);
        }
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    }

    // The window's client area as the screen shows it.
    void CaptureClient(CCanvas& into) const
    {
        POINT origin { 0, 0 };
        ClientToScreen(m_hWnd, &origin);
        Capture(into, origin);
    }
    // The whole window, frame and menu included.
    void CaptureWindow(CCanvas& into) const
    {
        RECT rect;
        GetWindowRect(m_hWnd, &rect);
        Capture(into, { rect.left, rect.top });
    }
    SIZE ClientSize() const
    {
        RECT rect;
        GetClientRect(m_hWnd, &rect);
        return { rect.right, rect.bottom };
    }
    SIZE WindowSize() const
    {
        RECT rect;
        GetWindowRect(m_hWnd, &rect);
        return { rect.right - rect.left, rect.bottom - rect.top };
    }

private:
    static void Capture(CCanvas& into, POINT origin)
    {
        HDC screen = GetDC(nullptr);
        BitBlt(into.Dc(), 0, 0, into.Width(), into.Height(), screen, origin.x, origin.y, SRCCOPY);
        ReleaseDC(nullptr, screen);
    }

    PROCESS_INFORMATION m_process {};
    HWND m_hWnd { nullptr };
};

} // namespace editor_driver
