#include "platform/FileSystem.h"

#include "platform/Unicode.h"

#include <algorithm>
#include <sys/stat.h>

bool AfxCreateDirectory(const char16_t* path)
{
    // The module builds its paths with "\", as on Windows.
    std::string native = Utf16ToUtf8(path ? path : u"");
    std::replace(native.begin(), native.end(), '\\', '/');
    return !native.empty() && mkdir(native.c_str(), 0777) == 0;
}
