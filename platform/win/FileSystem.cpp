#include "platform/FileSystem.h"

#include "platform/Types.h"
#include "platform/win/FileCalls.h"
#include "platform/win/WideText.h"

bool AfxCreateDirectory(const char16_t* path)
{
    return CreateDirectoryW(AfxW(path), nullptr) != FALSE;
}

FileStatus AfxGetFileStatus(const char16_t* path)
{
    WIN32_FILE_ATTRIBUTE_DATA data {};
    if (!Calls().getFileAttributesEx(AfxW(path), GetFileExInfoStandard, &data)) {
        switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return { FileKind::missing, 0 };
        case ERROR_ACCESS_DENIED:
            return { FileKind::denied, 0 };
        // What Wine answers for a Unix device, pipe or socket, and Windows for a device name.
        case ERROR_INVALID_PARAMETER:
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SUPPORTED:
            return { FileKind::device, 0 };
        default:
            return { FileKind::unknown, 0 };
        }
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return { FileKind::folder, 0 };
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE)
        return { FileKind::device, 0 };
    return { FileKind::regular, (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow };
}
