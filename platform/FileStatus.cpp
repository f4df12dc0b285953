#include "FileSystem.h"

#include "FileLayer.h"

CString AfxInputFileProblem(const FileStatus& status)
{
    switch (status.kind) {
    case FileKind::regular:
        break;
    case FileKind::missing:
        return u"no such file";
    case FileKind::folder:
        return u"it is a folder";
    case FileKind::device:
        return u"it is not a regular file (a device, a pipe or a socket)";
    case FileKind::denied:
        return u"permission denied";
    case FileKind::unknown:
        return u"it cannot be looked at";
    }
    if (status.size > kMaxInputFileBytes)
        return u"it is larger than the limit of 1 GiB for input files";
    return CString();
}

CString AfxReadInputFile(const char16_t* path, std::string& bytes)
{
    return AfxReadFileUpTo(path, kMaxInputFileBytes, bytes);
}
