/*
 * Finds the staging folders that earlier publishes left beside a target and has UndoSwitch put
 * each one right. Both entry points use Recover: one for commands that merely touch a path, where
 * the outcome is ignored, and one for publishing, where a running or stuck publish into the same
 * folder stops the command.
 */
#include "PublishRecovery.h"

#include "Console.h"
#include "FileNames.h"
#include "HostError.h"
#include "PublishSwitch.h"
#include "WindowsPath.h"

namespace {

enum class Outcome { clean, running, stuck };

// Every staging folder of publishes into the target, each recovered unless its publish still runs.
Outcome Recover(const CString& target)
{
    Outcome outcome = Outcome::clean;
    // A later folder may turn stuck into running or the reverse, but nothing sets the outcome back
    // to clean, and either value stops a publish.
    for (const CString& path : StagingFoldersOf(target)) {
        std::optional<CStagingFolder> staging = CStagingFolder::TakeOver(path);
        if (!staging) {
            outcome = Outcome::running;
            continue;
        }
        // Asked before the undo, because a successful undo deletes the journal.
        const bool undoing = Exists(staging->Journal());
        CString message;
        if (!UndoSwitch(target, *staging)) {
            message.Format(u"%s: an interrupted publish could not be undone; its old files are kept in %s", target, path);
            WriteError(message);
            outcome = Outcome::stuck;
        } else if (undoing) {
            message.Format(u"%s: an interrupted publish was undone; the folder holds its earlier files again", target);
            WriteError(message);
        }
    }
    return outcome;
}

} // namespace

void RecoverInterruptedPublishes(const CString& path)
{
    // A device name is refused by the reader or writer; Windows would make a device path of it here.
    if (!DeviceNameProblem(path).IsEmpty())
        return;
    for (CString folder = FullPath(path); !folder.IsEmpty(); folder = ParentPath(folder))
        Recover(folder);
}

void RecoverBeforePublishing(const CString& folder)
{
    const CString full = FullPath(folder);
    const Outcome outcome = Recover(full);
    if (outcome == Outcome::running) {
        CString message;
        message.Format(u"%s: another publish into this folder is running", full);
        throw HostError { message };
    }
    if (outcome == Outcome::stuck) {
        CString message;
        message.Format(u"%s: not published, so as not to lose the old files of the interrupted publish", full);
        throw HostError { message };
    }
    // The outcome for the folders above is ignored: a publish running in a parent does not stop
    // this one.
    for (CString above = ParentPath(full); !above.IsEmpty(); above = ParentPath(above))
        Recover(above);
}
