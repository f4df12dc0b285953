#include "inspect/DriveFolders.h"

#include "platform/Unicode.h"

#include <cstdlib>

CString WinePrefix()
{
    const char* prefix = std::getenv("WINEPREFIX");
    const char* home = std::getenv("HOME");
    return prefix && *prefix ? Utf8ToUtf16(prefix) : Utf8ToUtf16(home ? home : "") + u"/.wine";
}
