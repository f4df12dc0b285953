#include "FileBytes.h"

#include "HostError.h"
#include "platform/File.h"

std::string ReadFileBytes(const CString& path, const char16_t* what)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead)) {
        CString message;
        message.Format(u"%s: cannot read the %s", path, what);
        throw HostError { message };
    }
    std::string bytes;
    char chunk[65536];
    for (UINT n; (n = file.Read(chunk, sizeof(chunk))) > 0;)
        bytes.append(chunk, n);
    return bytes;
}
