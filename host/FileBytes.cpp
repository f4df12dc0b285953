#include "FileBytes.h"

#include "FileNames.h"
#include "HostError.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

std::string ReadFileBytes(const CString& path, const char16_t* what)
{
    // Refused before anything opens the path: a device or a pipe would be read from for ever.
    CString problem = DeviceNameProblem(path);
    if (problem.IsEmpty())
        problem = AfxInputFileProblem(AfxGetFileStatus(path));
    std::string bytes;
    CFile file;
    if (problem.IsEmpty() && !file.Open(path, CFile::modeRead))
        problem = u"it cannot be opened";
    if (!problem.IsEmpty()) {
        CString message;
        message.Format(u"%s: cannot read the %s: %s", path, what, problem);
        throw HostError { message };
    }
    char chunk[65536];
    for (UINT n; (n = file.Read(chunk, sizeof(chunk))) > 0;)
        bytes.append(chunk, n);
    return bytes;
}
