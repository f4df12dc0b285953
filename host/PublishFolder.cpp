/*
 * Publishes a set of files so that the target changes after they have all been written elsewhere.
 * PublishFiles checks the path and plans the switch for an existing folder, then StageFiles writes
 * into a staging folder. RunSwitch takes over for an existing target, while CreateTarget renames
 * the staged files' folder into a new one. On an exception the staging folder is removed unless
 * its journal exists.
 */
#include "PublishFolder.h"

#include "FileBytes.h"
#include "FileNames.h"
#include "HostError.h"
#include "Interrupt.h"
#include "PrivatePaths.h"
#include "PublishRecovery.h"
#include "PublishSwitch.h"
#include "SystemError.h"
#include "WindowsPath.h"

namespace {

[[noreturn]] void Fail(const char16_t* format, const CString& path, const CString& detail = CString())
{
    // Both arguments are passed even when the format has a single %s; the second is then ignored.
    CString message;
    message.Format(format, path, detail);
    throw HostError { message };
}

CString WithoutTrailingSeparators(CString path)
{
    // "out\/" becomes "out", while a lone separator is kept.
    while (path.GetLength() > 1 && (path[path.GetLength() - 1] == u'\\' || path[path.GetLength() - 1] == u'/'))
        path = path.Left(path.GetLength() - 1);
    return path;
}

void StageFiles(CStagingFolder& staging, const std::vector<PublishedFile>& files)
{
    for (const PublishedFile& file : files) {
        StopIfInterrupted();
        const CString path = JoinPath(staging.NewFiles(), file.name);
        // Parents come first: a\b\c.txt makes a, then a\b. The call may fail because the folder is
        // already there, which does not matter; a real failure shows when WriteFileBytes cannot
        // create its file.
        for (int at = file.name.Find(u'\\'); at >= 0; at = file.name.Find(u'\\', at + 1))
            CreateDirectoryW(Wide(JoinPath(staging.NewFiles(), file.name.Left(at))), nullptr);
        WriteFileBytes(path, file.bytes.data(), file.bytes.size(), u"file");
    }
}

// The staged folder becomes the target in one rename.
void CreateTarget(const CString& folder, CStagingFolder& staging)
{
    // The pause comes ahead of the check, so an interruption during it still stops before the
    // rename.
    TestPause(u"rename 1");
    StopIfInterrupted();
    // Without flags the move neither replaces an existing folder nor copies to another volume.
    if (!MoveFileExW(Wide(staging.NewFiles()), Wide(folder), 0))
        Fail(u"%s: cannot create the folder: %s", folder, FileErrorText(GetLastError(), folder));
    TestPause(u"cleanup");
    staging.Remove();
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
    const bool existing = Exists(folder);
    if (existing && !IsFolder(folder))
        Fail(u"%s: exists and is not a folder", folder);
    RecoverBeforePublishing(folder);

    // Everything that can be refused is refused before anything is written.
    std::vector<CString> names;
    for (const PublishedFile& file : files)
        names.push_back(file.name);
    const SwitchPlan plan = existing ? PlanSwitch(folder, names) : SwitchPlan {};

    CStagingFolder staging = CStagingFolder::Create(folder);
    try {
        StageFiles(staging, files);
        if (existing)
            RunSwitch(folder, staging, plan);
        else
            CreateTarget(folder, staging);
    } catch (...) {
        // Nothing of the target is in a staging folder without a journal.
        if (!Exists(staging.Journal()))
            staging.Remove();
        // Passes on the same exception, HostError or Interrupted alike.
        throw;
    }
}
