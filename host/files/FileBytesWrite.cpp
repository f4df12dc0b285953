#include "host/files/FileBytes.h"

#include "host/common/HostError.h"
#include "host/common/Interrupt.h"
#include "host/files/FileNames.h"

#include <algorithm>

namespace {

// The new file is complete beside its target: the last point where Ctrl-C keeps the old one.
bool GoOn() { return !WasInterrupted(); }

[[noreturn]] void RefuseWrite(const CString& path, const char16_t* what, const CString& problem)
{
    CString message;
    message.Format(u"%s: cannot write the %s: %s", path, what, problem);
    throw HostError { message };
}

} // namespace

void WriteFileThroughWriter(const CString& path, const char16_t* what, void (*write)(CFile&, void*), void* context)
{
    CString problem = DeviceNameProblem(path);
    CFileBeside file;
    if (problem.IsEmpty())
        problem = file.OpenBeside(path);
    if (!problem.IsEmpty())
        RefuseWrite(path, what, problem);
    try {
        write(file, context);
    } catch (const CFileException&) {
        RefuseWrite(path, what, file.Reason());
    }
    const FileWriteResult result = file.Commit(GoOn);
    if (result.end == FileWriteResult::interrupted)
        throw Interrupted {};
    if (result.end == FileWriteResult::failed)
        RefuseWrite(path, what, result.reason);
}

void WriteFileBytes(const CString& path, const void* data, size_t size, const char16_t* what)
{
    WriteFileThrough(path, what, [&](CFile& file) {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        for (size_t done = 0; done < size;) {
            const UINT n = static_cast<UINT>(std::min<size_t>(size - done, 1u << 30));
            file.Write(bytes + done, n);
            done += n;
        }
    });
}
