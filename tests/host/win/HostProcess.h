// Runs the reference host beside the test program and collects what it printed.
#pragma once

#include <windows.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Starts a child process with its output and error streams redirected into two pipes, and gathers
// both texts and the exit code into one result. The constructor launches the process and starts
// one reader thread per pipe; the threads append to the result while the child runs. Finish()
// waits for the process, then joins the threads, and only then is the result complete. Destruction
// kills a child that is still running and goes through the same Finish(), so handles and threads
// are released on either path.
struct HostRun {
    // Keeps this value when the process could not be started; err then holds the reason.
    DWORD exitCode { 0xFFFFFFFF };
    std::string out;
    std::string err;
};

// The result ends with a backslash, so callers append a file name directly.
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
        // Backslashes are held back until the next character shows whether they need doubling: a\b
        // keeps its one, while one before a quote becomes three (two for itself, one to escape the
        // quote).
        q.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        q += c;
    }
    q.append(backslashes * 2, L'\\');
    return q + L"\"";
}

using Environment = std::vector<std::pair<std::wstring, std::wstring>>;

// The host (or another program, in a current folder of its own) started in the background with extra
// environment variables; Finish() waits for it.
class CRunningHost {
public:
    explicit CRunningHost(const std::vector<std::wstring>& args, const Environment& extra = {})
        : CRunningHost(TestFolder() + L"corvane-host.exe", args, extra, std::wstring())
    {
    }
    CRunningHost(const std::wstring& program, const std::vector<std::wstring>& args, const Environment& extra,
        const std::wstring& currentFolder, DWORD creationFlags = 0)
    {
        std::wstring command = Quote(program);
        for (const auto& arg : args)
            command += L" " + Quote(arg);
        SECURITY_ATTRIBUTES inherit { sizeof(inherit), nullptr, TRUE };
        HANDLE outWrite, errWrite;
        CreatePipe(&m_outRead, &outWrite, &inherit, 0);
        CreatePipe(&m_errRead, &errWrite, &inherit, 0);
        // The child inherits every inheritable handle, so the read ends are taken out and stay
        // with this process alone.
        SetHandleInformation(m_outRead, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(m_errRead, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup {};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = outWrite;
        startup.hStdError = errWrite;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        PROCESS_INFORMATION process {};
        std::wstring block = EnvironmentBlock(extra);
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT | creationFlags, block.data(),
                currentFolder.empty() ? nullptr : currentFolder.c_str(), &startup, &process)) {
            m_hProcess = process.hProcess;
            m_nProcessId = process.dwProcessId;
            CloseHandle(process.hThread);
        } else {
            m_run.err = "cannot start the host: error " + std::to_string(GetLastError());
        }
        // The child has its own copies by now. If these stayed open, the readers would never see
        // the end of the pipes and Finish() would hang in join(); after a failed start, closing
        // them ends both readers at once.
        CloseHandle(outWrite);
        CloseHandle(errWrite);
        // Both pipes are read at the same time, since a child blocked on one full pipe would never
        // finish the other.
        m_errThread = std::thread(Drain, m_errRead, std::ref(m_run.err));
        m_outThread = std::thread(Drain, m_outRead, std::ref(m_run.out));
    }
    CRunningHost(const CRunningHost&) = delete;
    CRunningHost& operator=(const CRunningHost&) = delete;
    ~CRunningHost()
    {
        // Killing first spares the minute's wait in Finish(); after an earlier Finish() both calls
        // do nothing.
        Kill();
        Finish();
    }

    bool Running() const { return m_hProcess && WaitForSingleObject(m_hProcess, 0) == WAIT_TIMEOUT; }
    DWORD ProcessId() const { return m_nProcessId; }
    // Ends the host at once, as a crash or a kill would.
    void Kill()
    {
        if (Running()) {
            TerminateProcess(m_hProcess, 9);
            // Termination is asynchronous, so this waits until the process has really ended.
            WaitForSingleObject(m_hProcess, INFINITE);
        }
    }
    // Waits for the host; one that is still running after a minute is killed and reported as exit code 0xFFFFFFFF.
    HostRun Finish()
    {
        // The handles are closed and the threads joined by the first call; later calls return the
        // stored result.
        if (m_bFinished)
            return m_run;
        m_bFinished = true;
        if (m_hProcess) {
            if (WaitForSingleObject(m_hProcess, 60000) == WAIT_TIMEOUT) {
                TerminateProcess(m_hProcess, 0xFFFFFFFF);
                WaitForSingleObject(m_hProcess, INFINITE);
                m_run.err += "[the test killed the host after a minute]";
            }
            GetExitCodeProcess(m_hProcess, &m_run.exitCode);
        }
        m_outThread.join();
        m_errThread.join();
        CloseHandle(m_outRead);
        CloseHandle(m_errRead);
        if (m_hProcess)
            CloseHandle(m_hProcess);
        m_hProcess = nullptr;
        return m_run;
    }

private:
    static void Drain(HANDLE pipe, std::string& into)
    {
        char buffer[4096];
        DWORD n;
        // Reading fails once the last write end is closed, which ends the loop.
        while (ReadFile(pipe, buffer, sizeof(buffer), &n, nullptr) && n)
            into.append(buffer, n);
    }
    // This process's environment with the extra variables added.
    static std::wstring EnvironmentBlock(const Environment& extra)
    {
        std::wstring block;
        wchar_t* own = GetEnvironmentStringsW();
        // The block is a run of null-terminated name=value strings closed by an empty one, as in
        // A=1, null, B=2, null, null; each step skips one string and its null.
        for (const wchar_t* p = own; *p; p += wcslen(p) + 1)
            block.append(p).push_back(L'\0');
        FreeEnvironmentStringsW(own);
        for (const auto& [name, value] : extra)
            block.append(name + L"=" + value).push_back(L'\0');
        block.push_back(L'\0');
        return block;
    }

    // Null when the start failed and again after Finish(), so Running() is false in both cases.
    HANDLE m_hProcess { nullptr };
    DWORD m_nProcessId { 0 };
    HANDLE m_outRead { nullptr };
    HANDLE m_errRead { nullptr };
    std::thread m_outThread;
    std::thread m_errThread;
    HostRun m_run;
    bool m_bFinished { false };
};

inline HostRun RunHost(const std::vector<std::wstring>& args, const Environment& extra = {})
{
    return CRunningHost(args, extra).Finish();
}
