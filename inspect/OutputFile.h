// The files the tool writes, as the host writes its own: beside the target first, put in its place only
// when complete, so that a failure or Ctrl-C leaves an existing file as it was and no partial file.
#pragma once

#include "platform/String.h"

#include <string_view>

// Ctrl-C (SIGINT) from here on only records the request; the command stops at its next safe point.
void WatchForInterrupt();
bool WasInterrupted();

// Writes the bytes to path; false with the reason in error (or on an interruption, which says so).
bool WriteOutputFile(const CString& path, std::string_view bytes, const char16_t* what, CString& error);
