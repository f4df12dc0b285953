// A publish into a folder that an interruption left unfinished: its staging folder (".publishing-" and
// sixteen hexadecimal digits, with the marker the host writes) still holds a journal, and the next publish
// into the folder undoes it, which could move a record written there meanwhile away. The tool refuses to
// write into such a folder, as the host's own verbs do.
#pragma once

#include "platform/String.h"

// Why the record may not be written at the path, naming the unfinished publish; empty when it may.
CString PendingPublishProblem(const CString& path);
