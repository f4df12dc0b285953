// Ctrl-C and the console's other stop events. The handler only records the request; the command stops at
// its next safe point, undoes what it had begun, and the host exits with status 130. When the console closes
// (or the session ends) Windows ends the process about five seconds later, whatever it is doing.
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

// Thrown at a safe point after an interruption was asked for.
struct Interrupted {
};

void WatchForInterrupt();
bool WasInterrupted();
// Whether an undo must stop where it is because Windows is about to end the process after a console close.
bool UndoTimeIsUp();
// The editor: Ctrl-C and a console close ask the window to close (WM_CLOSE), as its close button does; a
// console close, sign-out or shutdown first sends it kSessionEndingMessage, which it answers by keeping what
// would be lost when Windows ends the process.
void CloseWindowOnInterrupt(HWND window);
constexpr UINT kSessionEndingMessage = WM_APP + 2;
// The safe points: throws Interrupted once an interruption was asked for.
void StopIfInterrupted();

// Tests only: when the environment variable RAMULET_TEST_PAUSE names this point (one or several, separated
// by ";": "output", "rename 3",
// "commit", "cleanup", "undo 1"), creates the file RAMULET_TEST_PAUSE_FILE names and waits until the host
// is interrupted or killed, at most a minute, or until the file RAMULET_TEST_RELEASE_FILE names exists. A
// number of milliseconds in that file counts as time passed while the host waited, so that a test reaches
// the time a console close leaves without waiting it out. A point reached after an interruption waits only
// for that file (not at all without one). With
// RAMULET_TEST_CONSOLE_EVENT=close, Ctrl-C is taken for the console's close.
void TestPause(const CString& point);
