#include "host/files/FileBytes.h"

#include "host/common/HostError.h"
#include "host/common/Interrupt.h"
#include "host/files/FileNames.h"
#include "platform/FileLayer.h"

namespace {

// The new file is complete beside its target: the last point where Ctrl-C keeps the old one.
bool GoOn() { return !WasInterrupted(); }

} // namespace

void WriteFileBytes(const CString& path, const void* data, size_t size, const char16_t* what)
{
    CString problem = DeviceNameProblem(path);
    if (problem.IsEmpty()) {
        const FileWriteResult result = AfxWriteFileBeside(path, { static_cast<const char*>(data), size }, GoOn);
        if (result.end == FileWriteResult::interrupted)
            throw Interrupted {};
        problem = result.reason;
    }
    if (!problem.IsEmpty()) {
        CString message;
        message.Format(u"%s: cannot write the %s: %s", path, what, problem);
        throw HostError { message };
    }
}
