#include "inspect/StandardText.h"

#include "platform/win/ConsoleText.h"

bool WriteStandardText(std::FILE* stream, std::string_view utf8)
{
    return WriteConsoleText(stream, stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE, utf8);
}
