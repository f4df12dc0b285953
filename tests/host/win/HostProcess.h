// Runs the reference host beside the test program as a child process, as a shell would.
#pragma once

#include "tests/extension/win/ModuleFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct HostRun {
    int exitCode { -1 };
    std::string out;  // bytes as written
    std::string err;
};


// The checkout (node_modules, examples) as the build saw it.
inline std::wstring SourcePath(const std::wstring& relative)
{
    const std::string root = RAMULET_SOURCE_DIR;
    return std::wstring(root.begin(), root.end()) + L"/" + relative;
}

// A fresh, empty folder for one test's files.
inline std::filesystem::path FreshFolder(const std::wstring& name)
{
    const std::filesystem::path folder = std::filesystem::path(ProgramFolder()) / L"host-tests" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

namespace host_process {

// The C runtime's rules for splitting a command line: quotes around, backslashes doubled before a quote.
inline std::wstring Quote(const std::wstring& arg)
{
    std::wstring text = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

inline HANDLE InheritableFile(const std::wstring& path)
{
    SECURITY_ATTRIBUTES security { sizeof(security), nullptr, TRUE };
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &security, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
        nullptr);
}

} // namespace host_process

inline HostRun RunHost(const std::vector<std::wstring>& args)
{
    const std::wstring exe = ProgramFolder() + L"corvane-host.exe";
    std::wstring commandLine = host_process::Quote(exe);
    for (const std::wstring& arg : args)
        commandLine += L" " + host_process::Quote(arg);

    const std::filesystem::path folder = FreshFolder(L"host-run");
    HANDLE out = host_process::InheritableFile((folder / L"out").wstring());
    HANDLE err = host_process::InheritableFile((folder / L"err").wstring());
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process {};
    HostRun run;
    if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        run.exitCode = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(out);
    CloseHandle(err);
    run.out = ReadBytes(folder / L"out");
    run.err = ReadBytes(folder / L"err");
    return run;
}
