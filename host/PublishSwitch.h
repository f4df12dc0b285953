// Replacing files of an existing folder with staged ones as one step that an interruption cannot leave
// half done: the journal in the staging folder says what the switch moves, so that whoever finds it
// unfinished can undo it.
#pragma once

#include "StagingFolder.h"

#include <vector>

struct SwitchPlan {
    struct File {
        CString name;  // in the target, "\" between folders
        CString old;   // the file it replaces as the target spells its name; empty when there is none
    };
    std::vector<CString> folders;  // sub-folders the target lacks, each after its parent
    std::vector<File> files;
};

// What replacing the named files of the target takes. Throws HostError, before anything is changed, when
// a name cannot be replaced safely: a folder stands in its place, or the target holds two entries whose
// names differ only in letter case (Windows takes them for one).
SwitchPlan PlanSwitch(const CString& target, const std::vector<CString>& names);

// Writes the journal, moves each old file out and its new one in, then commits by deleting the journal and
// removes the staging folder. A failure or an interruption undoes every move before it goes on.
void RunSwitch(const CString& target, CStagingFolder& staging, const SwitchPlan& plan);

// Undoes the switch that the staging folder's journal describes and removes the staging folder; without a
// journal there is nothing to undo. False when an old file could not be put back: the staging folder and its
// journal then stay for a later try.
bool UndoSwitch(const CString& target, CStagingFolder& staging);
