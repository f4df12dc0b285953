// Standard output and error: UTF-16 text to a console, UTF-8 bytes to a file or a pipe; JSON for listings.
#pragma once

#include "platform/StringArray.h"

#include <string>
#include <vector>

void WriteOut(const std::string& bytes);
void WriteOut(const CString& text);
// A line on standard error; where there is none (a window program started without one), a message box.
void WriteError(const CString& line);
// A JSON array of strings followed by a line feed.
void WriteJsonStrings(const std::vector<CString>& items);
