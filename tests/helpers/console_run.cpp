// Stands in for a console window: runs the command that follows on its command line with standard input,
// output and error on this process's console, then prints its exit status and the console's text as UTF-8
// lines (trailing blanks cut) to its own standard output.
#include <windows.h>

#include <string>

namespace {

// Asks for the UTF-8 size first and then converts into a buffer of exactly that size. The text's
// length is passed explicitly, so no terminating null is counted or written.
void Print(HANDLE out, const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// The command line after this program's own name.
std::wstring Command()
{
    // Skips the program name on the raw command line, so the quoting of the command behind it
    // stays as given: "C:\a b\run.exe" cmd /c "x y" leaves cmd /c "x y".
    const wchar_t* p = GetCommandLineW();
    if (*p == L'"') {
        for (++p; *p && *p != L'"'; ++p) {
        }
        if (*p)
            ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t')
            ++p;
    }
    while (*p == L' ' || *p == L'\t')
        ++p;
    return p;
}

} // namespace

int wmain()
{
    const HANDLE report = GetStdHandle(STD_OUTPUT_HANDLE);
    // The child can use the two console handles only if they are inheritable, hence TRUE here and
    // in CreateProcessW.
    SECURITY_ATTRIBUTES inherit { sizeof(inherit), nullptr, TRUE };
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
        &inherit, OPEN_EXISTING, 0, nullptr);
    const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
        &inherit, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE || input == INVALID_HANDLE_VALUE) {
        Print(report, L"no console: error " + std::to_wstring(GetLastError()) + L"\n");
        return 1;
    }
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = console;
    startup.hStdError = console;
    PROCESS_INFORMATION process {};
    // CreateProcessW may write into the command line, so it gets a buffer of its own.
    std::wstring command = Command();
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        Print(report, L"cannot start the command: error " + std::to_wstring(GetLastError()) + L"\n");
        return 1;
    }
    // A command still running after a minute is reported as exit 259 (STILL_ACTIVE).
    WaitForSingleObject(process.hProcess, 60000);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    std::wstring text = L"exit " + std::to_wstring(status) + L"\n";
    CONSOLE_SCREEN_BUFFER_INFO info {};
    GetConsoleScreenBufferInfo(console, &info);
    // The cursor's row bounds what is read; output that ends with a line break leaves the cursor
    // on an empty row, which adds a last empty line.
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(console, line.data(), info.dwSize.X, COORD { 0, row }, &read);
        line.resize(read);
        // On a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole line is
        // erased.
        line.erase(line.find_last_not_of(L' ') + 1);
        text += line + L"\n";
    }
    Print(report, text);
    return 0;
}
