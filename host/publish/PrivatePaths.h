// Places on the disk that a publish must not take over, or copy from without saying so.
#pragma once

#include "platform/String.h"

// Why a publish cannot have the folder (a full path) as its output: a drive's or the file system's root, or the
// user's home folder itself. Empty when it can.
CString OutputFolderProblem(const CString& folder);

// Why a file (its real path) reads as private: a hidden folder or file on the way from the folder it is
// compared with, or a folder of the system's own. Empty when it does not.
CString PrivatePathReason(const CString& file, const CString& from);
