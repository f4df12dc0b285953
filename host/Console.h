// Standard output and error as UTF-8 bytes, and JSON for listings.
#pragma once

#include "platform/StringArray.h"

#include <string>
#include <vector>

void WriteOut(const std::string& bytes);
void WriteOut(const CString& text);
void WriteError(const CString& line);
// A JSON array of strings followed by a line feed.
void WriteJsonStrings(const std::vector<CString>& items);
