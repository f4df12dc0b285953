#include "host/files/FileBytes.h"

#include "host/files/FileNames.h"
#include "host/files/FileOperations.h"
#include "host/common/HostError.h"
#include "platform/FileSystem.h"

namespace {

[[noreturn]] void RefuseRead(const CString& path, const char16_t* what, const CString& problem)
{
    CString message;
    message.Format(u"%s: cannot read the %s: %s", path, what, problem);
    throw HostError { message };
}

} // namespace

std::string ReadFileBytes(const CString& path, const char16_t* what)
{
    // Refused before anything opens the path: a device or a pipe would be read from for ever.
    std::string bytes;
    CString problem = DeviceNameProblem(path);
    if (problem.IsEmpty())
        problem = AfxReadInputFile(path, bytes);
    if (!problem.IsEmpty())
        RefuseRead(path, what, problem);
    return bytes;
}

void OpenFileToRead(CInputFile& file, const CString& path, const char16_t* what)
{
    CString problem = DeviceNameProblem(path);
    if (problem.IsEmpty())
        problem = file.OpenUpTo(path, kMaxInputFileBytes);
    if (!problem.IsEmpty())
        RefuseRead(path, what, problem);
}

void RefuseStoppedRead(const CInputFile& file, const CString& path, const char16_t* what)
{
    if (!file.Problem().IsEmpty())
        RefuseRead(path, what, file.Problem());
}
