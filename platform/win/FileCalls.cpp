#include "platform/win/FileCalls.h"

#include "platform/win/WindowsRulesDouble.h"

namespace {

const FileCalls kSystemCalls = { ::CreateFileW, ::ReadFile, ::WriteFile, ::GetFileAttributesW, ::GetFileAttributesExW,
    ::GetFileInformationByHandleEx, ::FindFirstFileW, ::FindNextFileW, ::MoveFileExW, ::DeleteFileW,
    ::RemoveDirectoryW, ::CreateDirectoryW, ::CloseHandle, ::FindClose };

FileCalls ChosenCalls()
{
    wchar_t behaviours[4096] = {};
    const DWORD n = GetEnvironmentVariableW(L"RAMULET_TEST_WINDOWS_FILES", behaviours, 4096);
    return n > 0 && n < 4096 ? WindowsRulesDouble(kSystemCalls, behaviours) : kSystemCalls;
}

} // namespace

const FileCalls& Calls()
{
    static const FileCalls s_calls = ChosenCalls();
    return s_calls;
}
