// Stands in for a virus scanner, an indexer or an editor that has a file or folder open without sharing
// delete: holds PATH open, makes the file SIGNAL once it does, and lets go when the file RELEASE appears or
// after MILLISECONDS, whichever comes first.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 5)
        return 2;
    HANDLE held = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (held == INVALID_HANDLE_VALUE)
        return 1;
    HANDLE signal = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (signal != INVALID_HANDLE_VALUE)
        CloseHandle(signal);
    const DWORD limit = static_cast<DWORD>(std::wcstoul(argv[4], nullptr, 10));
    for (DWORD waited = 0; waited < limit && GetFileAttributesW(argv[3]) == INVALID_FILE_ATTRIBUTES; waited += 10)
        Sleep(10);
    CloseHandle(held);
    return 0;
}
