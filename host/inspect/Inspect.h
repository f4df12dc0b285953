// The inspection verbs: each prints JSON into out and returns the exit status, with error set on failure.
#pragma once

#include "platform/String.h"
#include "platform/Unicode.h"

#include <string>

int InspectRecord(const CString& path, std::string& out, CString& error);
