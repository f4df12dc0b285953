#include "host/publish/PublishFolder.h"

#include "host/files/FileBytes.h"
#include "host/files/FileOperations.h"
#include "host/files/FileNames.h"
#include "host/common/HostError.h"
#include "host/common/Interrupt.h"
#include "host/publish/PrivatePaths.h"
#include "host/publish/PublishLock.h"
#include "host/publish/PublishRecovery.h"
#include "host/publish/PublishSwitch.h"
#include "host/common/SystemError.h"
#include "host/files/WindowsPath.h"
#include "platform/win/FileCalls.h"
#include "platform/win/WideText.h"

namespace {

[[noreturn]] void Fail(const char16_t* format, const CString& path, const CString& detail = CString())
{
    CString message;
    message.Format(format, path, detail);
    throw HostError { message };
}

CString WithoutTrailingSeparators(CString path)
{
    // A drive's root keeps its separator: "C:" alone is the current folder on drive C.
    const auto separatorToGo = [&] {
        const int n = path.GetLength();
        return n > 1 && (path[n - 1] == u'\\' || path[n - 1] == u'/') && !(n == 3 && path[1] == u':');
    };
    while (separatorToGo())
        path = path.Left(path.GetLength() - 1);
    return path;
}

void StageFiles(const CStagingFolder& staging, const std::vector<PublishedFile>& files)
{
    for (const PublishedFile& file : files) {
        StopIfInterrupted();
        const CString path = JoinPath(staging.NewFiles(), file.name);
        for (int at = file.name.Find(u'\\'); at >= 0; at = file.name.Find(u'\\', at + 1))
            AfxCreateFolder(JoinPath(staging.NewFiles(), file.name.Left(at)));
        WriteFileBytes(path, file.bytes.data(), file.bytes.size(), u"file");
    }
}

// The switch into a folder whose lock is held; a failure leaves it as it was and takes the staging folder.
void PublishLocked(const CFolderBounds& bounds, const std::vector<PublishedFile>& files)
{
    RecoverBeforePublishing(bounds);
    // Everything that can be refused is refused before anything is written.
    std::vector<CString> names;
    for (const PublishedFile& file : files)
        names.push_back(file.name);
    const SwitchPlan plan = PlanSwitch(bounds, names);

    const CStagingFolder staging = CStagingFolder::Create(bounds);
    try {
        StageFiles(staging, files);
        RunSwitch(staging, plan);
    } catch (...) {
        // Nothing of the target is in a staging folder without a journal.
        if (!Exists(AfxLongPath(staging.Journal())))
            staging.Remove();
        throw;
    }
}

} // namespace

void PublishFiles(const CString& folderText, const std::vector<PublishedFile>& files)
{
    if (WithoutTrailingSeparators(folderText).IsEmpty())
        throw HostError { u"publish: the output folder is empty" };
    const CString device = DeviceNameProblem(WithoutTrailingSeparators(folderText));
    if (!device.IsEmpty())
        Fail(u"%s: cannot publish into it: %s", folderText, device);
    const CString folder = FullPath(WithoutTrailingSeparators(folderText));
    const CString taken = OutputFolderProblem(folder);
    if (!taken.IsEmpty())
        Fail(u"%s: cannot publish into it: %s", folder, taken);
    if (Exists(AfxLongPath(folder)) && !IsFolder(AfxLongPath(folder)))
        Fail(u"%s: exists and is not a folder", folder);
    // The staging folder and the lock live in the target, so a missing one is made first: nothing a publish
    // makes or moves is ever outside it.
    const bool created = Calls().createDirectory(AfxW(AfxLongPath(folder)), nullptr) != 0;
    // The error is taken before IsFolder asks again and replaces it.
    const DWORD error = created ? ERROR_SUCCESS : GetLastError();
    if (!created && !IsFolder(AfxLongPath(folder)))
        Fail(u"%s: cannot create the folder: %s", folder, AfxFileErrorText(error, folder));
    try {
        const CFolderBounds bounds(folder);
        std::optional<CPublishLock> lock = CPublishLock::Take(folder);
        if (!lock)
            Fail(u"%s: another publish into this folder is running", folder);
        PublishLocked(bounds, files);
    } catch (...) {
        // A folder made for a publish that did not happen goes again, once the lock has gone from it.
        if (created)
            AfxRemoveFolder(folder);
        throw;
    }
}
