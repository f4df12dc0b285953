// The inspection verbs: each prints JSON into out and returns the exit status, with error set on failure.
#pragma once

#include "platform/String.h"
#include "platform/Unicode.h"

#include <string>

int InspectRecord(const CString& path, std::string& out, CString& error);
// The element tree of a UTF-8 site text, from the root element.
int InspectSite(const CString& path, std::string& out, CString& error);
// The icon table as [name, code point] pairs in row order.
int InspectIcons(std::string& out);
