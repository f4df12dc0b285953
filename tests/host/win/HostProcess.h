// Runs the reference host beside the test program and collects what it printed.
#pragma once

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

struct HostRun {
    DWORD exitCode { 0xFFFFFFFF };
    std::string out;
    std::string err;
};

inline std::wstring TestFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring text(path);
    return text.substr(0, text.rfind(L'\\') + 1);
}

// The C runtime's rules for splitting a command line: backslashes are doubled where a quote follows.
inline std::wstring Quote(const std::wstring& arg)
{
    std::wstring q = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        q.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        q += c;
    }
    q.append(backslashes * 2, L'\\');
    return q + L"\"";
}

inline HostRun RunHost(const std::vector<std::wstring>& args)
{
    std::wstring command = Quote(TestFolder() + L"corvane-host.exe");
    for (const auto& arg : args)
        command += L" " + Quote(arg);
    SECURITY_ATTRIBUTES inherit { sizeof(inherit), nullptr, TRUE };
    HANDLE outRead, outWrite, errRead, errWrite;
    CreatePipe(&outRead, &outWrite, &inherit, 0);
    CreatePipe(&errRead, &errWrite, &inherit, 0);
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process {};
    HostRun run;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        run.err = "cannot start the host: error " + std::to_string(GetLastError());
        return run;
    }
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    auto drain = [](HANDLE pipe, std::string& into) {
        char buffer[4096];
        DWORD n;
        while (ReadFile(pipe, buffer, sizeof(buffer), &n, nullptr) && n)
            into.append(buffer, n);
    };
    std::thread errThread(drain, errRead, std::ref(run.err));
    drain(outRead, run.out);
    errThread.join();
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    CloseHandle(outRead);
    CloseHandle(errRead);
    return run;
}
