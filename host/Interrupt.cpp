#include "Interrupt.h"

#include "platform/Types.h"

#include <atomic>

namespace {

std::atomic<bool> g_interrupted { false };

// A command that does not reach a safe point in time is ended as a kill would end it; an interrupted
// publish is then put right by the next command that touches its folder.
constexpr DWORD kGraceMilliseconds = 10000;

BOOL WINAPI OnConsoleEvent(DWORD)
{
    g_interrupted = true;
    Sleep(kGraceMilliseconds);
    TerminateProcess(GetCurrentProcess(), 130);
    return TRUE;
}

CString Environment(const wchar_t* name)
{
    wchar_t value[1024] = {};
    const DWORD n = GetEnvironmentVariableW(name, value, 1024);
    return n > 0 && n < 1024 ? CString(reinterpret_cast<const char16_t*>(value)) : CString();
}

} // namespace

void WatchForInterrupt() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

bool WasInterrupted() { return g_interrupted; }

void StopIfInterrupted()
{
    if (g_interrupted)
        throw Interrupted {};
}

void TestPause(const CString& point)
{
    if (Environment(L"RAMULET_TEST_PAUSE") != point)
        return;
    const CString signal = Environment(L"RAMULET_TEST_PAUSE_FILE");
    HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(signal.GetString()), GENERIC_WRITE, 0, nullptr,
        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    for (int waited = 0; waited < 60000 && !g_interrupted; waited += 10)
        Sleep(10);
}
