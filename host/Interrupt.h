// Ctrl-C and the console's other stop events. The handler only records the request; the command stops at
// its next safe point, undoes what it had begun, and the host exits with status 130.
#pragma once

#include "platform/String.h"

// Thrown at a safe point after an interruption was asked for.
struct Interrupted {
};

void WatchForInterrupt();
bool WasInterrupted();
// The safe points: throws Interrupted once an interruption was asked for.
void StopIfInterrupted();

// Tests only: when the environment variable RAMULET_TEST_PAUSE names this point ("output", "rename 3",
// "commit", "cleanup"), creates the file RAMULET_TEST_PAUSE_FILE names and waits until the host is
// interrupted or killed, at most a minute.
void TestPause(const CString& point);
