#include "inspect/OutputFile.h"

#include <windows.h>

#include <atomic>

namespace {

std::atomic<bool> s_interrupted { false };

BOOL WINAPI OnConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    s_interrupted = true;
    return TRUE;
}

} // namespace

void WatchForInterrupt() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

bool WasInterrupted() { return s_interrupted; }

void PauseForTests() { }
