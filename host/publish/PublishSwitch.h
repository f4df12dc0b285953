// Replacing files of an existing folder with staged ones as one step that an interruption cannot leave
// half done: the journal in the staging folder says what the switch moves, so that whoever finds it
// unfinished can undo it.
#pragma once

#include "host/files/FileDigest.h"
#include "host/publish/StagingFolder.h"

#include <optional>
#include <vector>

struct SwitchPlan {
    struct File {
        CString name;  // in the target, "\" between folders
        CString old;   // the file it replaces as the target spells its name; empty when there is none
        std::optional<FileIdentity> wrote;  // what the new file holds; set by RunSwitch, unknown in older journals
    };
    std::vector<CString> folders;  // sub-folders the target lacks, each after its parent
    std::vector<File> files;
};

// What replacing the named files of the target takes. Throws HostError, before anything is changed, when
// a name cannot be replaced safely: a folder stands in its place, the target holds two entries whose names
// differ only in letter case (Windows takes them for one), a file or folder on the way is a link to
// something elsewhere (all of those are named), or the name is one of the publish's own.
SwitchPlan PlanSwitch(const CFolderBounds& target, const std::vector<CString>& names);

// Writes the journal, moves each old file out and its new one in, then commits by deleting the journal and
// removes the staging folder. A failure or an interruption undoes every move before it goes on.
void RunSwitch(const CStagingFolder& staging, const SwitchPlan& plan);

struct SwitchRecovery {
    enum End {
        nothingToUndo,  // no journal: the staging folder was removed
        undone,         // the target holds its old files again and the staging folder is gone
        stuck,          // an old file could not be put back; folder and journal stay for a later try
        outOfTime,      // the console closed first; folder and journal stay for a later try
        untrusted,      // the journal names something outside the target, something the staging folder does
                        // not hold or a file the publish did not write, or cannot be read: all left alone
    } end;
    CString problem;  // what is wrong with an untrusted journal
};

// Undoes the switch that the staging folder's journal describes and removes the staging folder; without a
// journal there is nothing to undo. Nothing moves unless every file of the journal is as a switch or its
// undo leaves it: an old file is put back only from the staging folder and never over another file, and a
// new file is taken out of the target only while it is the one the publish wrote.
SwitchRecovery UndoSwitch(const CStagingFolder& staging);
