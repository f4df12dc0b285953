// Tests only: file calls that behave as Windows does where Wine is more lenient. Switched on when the
// environment variable RAMULET_TEST_WINDOWS_FILES names one or more of these, separated by ";":
//   links            a symbolic link or junction reports FILE_ATTRIBUTE_REPARSE_POINT, and a handle opened
//                    with FILE_FLAG_OPEN_REPARSE_POINT names the link itself, not what it points to (Wine
//                    follows both, and marks no link to a file)
//   fail-read=NAME   a read of a file named NAME fails halfway with ERROR_NETNAME_DELETED, as a dropped
//                    share or an online-only cloud file does
//   short-read=NAME  a read of a file named NAME ends halfway as if the file ended there
//   busy=NAME        the first three opens of a file named NAME, or renames onto it, fail with
//                    ERROR_SHARING_VIOLATION, as while a scanner or an editor holds it open a moment
//   full=NAME        a write into a file made for writing whose name starts with NAME (the file written
//                    beside NAME) fails with ERROR_DISK_FULL, as on a full disk
//   denied=NAME      creating a file in a folder named NAME is refused with ERROR_ACCESS_DENIED while the
//                    folder carries FILE_ATTRIBUTE_READONLY, which on Windows says nothing about writing
#pragma once

#include "platform/win/FileCalls.h"

// The double over the given calls.
FileCalls WindowsRulesDouble(const FileCalls& system, const wchar_t* behaviours);
