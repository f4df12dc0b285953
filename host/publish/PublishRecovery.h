// Publishes that ended before their switch was done, found in their folder and put right by the next
// publish into it: a switch that was not committed is undone, so the folder holds all its old files again,
// and staging folders that nobody needs any more are removed. Only staging folders this program made are
// touched, and only inside the folder.
#pragma once

#include "host/files/FileOperations.h"

// Recovers interrupted publishes into the folder, whose lock the caller holds. Throws HostError when one
// cannot be undone, or when a journal names something outside the folder (it is then left alone).
void RecoverBeforePublishing(const CFolderBounds& folder);

// For a command that writes the file at the path: throws HostError when the folder that holds it has an
// interrupted publish waiting to be undone, which might move the new file away. Changes nothing.
void RefuseWhilePublishPending(const CString& path);
