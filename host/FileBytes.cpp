#include "FileBytes.h"

#include "HostError.h"
#include "platform/File.h"

std::string ReadFileBytes(const CString& path, const char16_t* what)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        CString message;
        message.Format(u"%s: cannot read the %s", path, what);
        throw HostError { message };
    }
    return bytes;
}

bool WriteFileBytes(const CString& path, const void* data, size_t size)
{
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite))
        return false;
    try {
        file.Write(data, static_cast<UINT>(size));
        file.Close();
    } catch (const CFileException&) {
        return false;
    }
    return true;
}
