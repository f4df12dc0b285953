#include "host/publish/PublishRecovery.h"

#include "host/common/Console.h"
#include "host/files/FileNames.h"
#include "host/common/HostError.h"
#include "host/publish/PublishSwitch.h"
#include "host/files/WindowsPath.h"

void RecoverBeforePublishing(const CFolderBounds& folder)
{
    RemoveEmptyStagingFolders(folder);
    for (const CString& path : StagingFoldersIn(folder)) {
        const CStagingFolder staging(folder, path);
        const SwitchRecovery recovery = UndoSwitch(staging);
        CString message;
        switch (recovery.end) {
        case SwitchRecovery::nothingToUndo:
            break;
        case SwitchRecovery::undone:
            message.Format(u"%s: an interrupted publish was undone; the folder holds its earlier files again", folder.Root());
            WriteError(message);
            break;
        case SwitchRecovery::untrusted:
            message.Format(u"%s: not published: the journal %s was left alone, as it cannot be trusted: %s; nothing "
                           u"was moved, and %s keeps what it held (old files in its folder \"old\"); remove that "
                           u"folder if this program did not make it",
                folder.Root(), staging.Journal(), recovery.problem, path);
            throw HostError { message };
        case SwitchRecovery::stuck:
        case SwitchRecovery::outOfTime:
            message.Format(u"%s: not published, so as not to lose the old files of the interrupted publish, which are "
                           u"kept in %s",
                folder.Root(), path);
            throw HostError { message };
        }
    }
}

void RefuseWhilePublishPending(const CString& path)
{
    // A device name is refused by the writer; Windows would make a device path of it here.
    if (!DeviceNameProblem(path).IsEmpty())
        return;
    const CString folder = ParentPath(FullPath(path));
    if (folder.IsEmpty())
        return;
    const CFolderBounds bounds(folder);
    for (const CString& staging : StagingFoldersIn(bounds)) {
        if (Exists(CStagingFolder(bounds, staging).Journal())) {
            CString message;
            message.Format(u"%s: not written: a publish into %s is unfinished (%s); let it end, or publish into "
                           u"the folder again to undo it",
                FullPath(path), folder, staging);
            throw HostError { message };
        }
    }
}
