#include "host/common/Interrupt.h"

#include "platform/FileLayer.h"
#include "platform/Types.h"

#include <atomic>
#include <cstdlib>
#include <string>

namespace {

std::atomic<bool> g_interrupted { false };
std::atomic<ULONGLONG> g_closedAt { 0 };  // when the console closed or the session ends; 0 before
std::atomic<HWND> g_window { nullptr };
// Tests only: time a release of a pause point says passed while the host waited there.
std::atomic<ULONGLONG> g_testTimeAhead { 0 };

ULONGLONG Now() { return GetTickCount64() + g_testTimeAhead; }

// Windows ends the process about five seconds after a close, logoff or shutdown handler began. An undo
// that has not finished after the first of these stops where it is, so that the command can still say so.
constexpr ULONGLONG kUndoAfterCloseMilliseconds = 3000;
constexpr DWORD kCloseWaitMilliseconds = 4500;

CString Environment(const wchar_t* name)
{
    wchar_t value[1024] = {};
    const DWORD n = GetEnvironmentVariableW(name, value, 1024);
    return n > 0 && n < 1024 ? CString(reinterpret_cast<const char16_t*>(value)) : CString();
}

// Each event kind its own way. Ctrl-C and Ctrl-Break leave the process running, so the command stops at its
// next safe point and undoes what it had begun however long that takes; the editor closes as its user would.
BOOL WINAPI OnConsoleEvent(DWORD event)
{
    // Wine sends no console close; a test has Ctrl-C stand for one.
    if (event == CTRL_C_EVENT && Environment(L"RAMULET_TEST_CONSOLE_EVENT") == u"close")
        event = CTRL_CLOSE_EVENT;
    const HWND window = g_window;
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        if (window)
            PostMessageW(window, WM_CLOSE, 0, 0);
        else
            g_interrupted = true;
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        g_closedAt = Now();
        if (window) {
            DWORD_PTR result = 0;
            SendMessageTimeoutW(window, kSessionEndingMessage, 0, 0, SMTO_ABORTIFHUNG, 2000, &result);
            PostMessageW(window, WM_CLOSE, 0, 0);
        } else
            g_interrupted = true;
        // Returning ends the process at once; waiting gives the command the time Windows allows.
        Sleep(kCloseWaitMilliseconds);
        return TRUE;
    default:
        return FALSE;
    }
}


} // namespace

void WatchForInterrupt() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

bool WasInterrupted() { return g_interrupted; }

bool UndoTimeIsUp()
{
    const ULONGLONG closedAt = g_closedAt;
    return closedAt != 0 && Now() - closedAt >= kUndoAfterCloseMilliseconds;
}

void CloseWindowOnInterrupt(HWND window) { g_window = window; }

void StopIfInterrupted()
{
    if (g_interrupted)
        throw Interrupted {};
}

void TestPause(const CString& point)
{
    // One point, or several separated by ";".
    const CString points = u";" + Environment(L"RAMULET_TEST_PAUSE") + u";";
    if (points.Find(u";" + point + u";") < 0)
        return;
    const CString signal = Environment(L"RAMULET_TEST_PAUSE_FILE");
    HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(signal.GetString()), GENERIC_WRITE, 0, nullptr,
        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    // The test may say when to go on by making the release file; past an interruption (a point of the undo)
    // only that ends the wait.
    const CString release = Environment(L"RAMULET_TEST_RELEASE_FILE");
    const bool interrupted = g_interrupted;
    for (int waited = 0; waited < 60000; waited += 10) {
        // Each release lets one pause go; what it holds is the milliseconds it says passed meanwhile.
        std::string passed;
        if (!release.IsEmpty() && AfxReadFileUpTo(release.GetString(), 32, passed).IsEmpty()
            && AfxDeleteEntry(release)) {
            g_testTimeAhead += std::strtoull(passed.c_str(), nullptr, 10);
            break;
        }
        if (interrupted ? release.IsEmpty() : g_interrupted.load())
            break;
        Sleep(10);
    }
}
