#include "platform/FileSystem.h"

#include "platform/Types.h"

bool AfxCreateDirectory(const char16_t* path)
{
    return CreateDirectoryW(reinterpret_cast<const wchar_t*>(path), nullptr) != FALSE;
}
