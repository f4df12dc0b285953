#include "inspect/OutputFile.h"

#include <windows.h>

#include <atomic>

namespace {

std::atomic<bool> s_interrupted { false };

// Not the host's handler (host/common/Interrupt.cpp): that one also closes the editor's window and gives a
// publish's undo the seconds Windows allows after a console close. The tool has neither: it writes one file
// through the file layer, which leaves the old one whole whenever the process ends, so a close may end it.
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
