// The Win32 file calls the file layer makes, as a table: the product fills it with the system's own, and a
// test may put a double of Windows' rules in their place (WindowsRulesDouble.h), as a database swaps the
// file system under its tests.
#pragma once

#include "platform/Export.h"
#include "platform/Types.h"

struct FileCalls {
    decltype(&::CreateFileW) createFile;
    decltype(&::ReadFile) readFile;
    decltype(&::WriteFile) writeFile;
    decltype(&::GetFileAttributesW) getFileAttributes;
    decltype(&::GetFileAttributesExW) getFileAttributesEx;
    decltype(&::GetFileInformationByHandleEx) getFileInformationByHandleEx;
    decltype(&::FindFirstFileW) findFirstFile;
    decltype(&::FindNextFileW) findNextFile;
    decltype(&::MoveFileExW) moveFile;
    decltype(&::DeleteFileW) deleteFile;
    decltype(&::RemoveDirectoryW) removeDirectory;
    decltype(&::CreateDirectoryW) createDirectory;
    decltype(&::CloseHandle) closeHandle;
    decltype(&::FindClose) findClose;
};

// The calls in use: the system's, or the double when RAMULET_TEST_WINDOWS_FILES asked for it at the start.
// Code outside the file layer uses them only for what the layer does not do (a lock, a marker made once).
PLATFORM_API const FileCalls& Calls();
