// The files the tool writes, as the host writes its own: beside the target first, put in its place only
// when complete, so that a failure or Ctrl-C leaves an existing file as it was and no partial file.
#pragma once

#include "platform/String.h"

#include <string_view>

// Ctrl-C (SIGINT) from here on only records the request; the command stops at its next safe point.
void WatchForInterrupt();
bool WasInterrupted();
// Tests only: with RAMULET_TEST_PAUSE set to "output", the new file is complete beside its target; the tool
// makes the file RAMULET_TEST_PAUSE_FILE names and waits for Ctrl-C, at most a minute.
void PauseForTests();

// Writes the bytes to path; false with the reason in error (or on an interruption, which says so).
bool WriteOutputFile(const CString& path, std::string_view bytes, const char16_t* what, CString& error);
