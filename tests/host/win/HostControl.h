// Reaching the host from outside as a user's shell does: stopping it at a chosen point, sending it Ctrl-C as
// SIGINT, running Unix commands beside Wine.
#pragma once

#include "HostProcess.h"

#include <filesystem>
#include <fstream>
#include <sstream>

// The Unix path that Wine maps a Windows path to (matched without regard to case, as Wine finds files).
inline std::string UnixPath(const std::wstring& path)
{
    using Fn = char*(CDECL*)(const wchar_t*);
    static const Fn toUnix
        = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix)
        return std::string();
    char* unix = toUnix(path.c_str());
    if (!unix)
        return std::string();
    std::string text(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return text;
}

// Runs a shell script outside Wine and waits for it; its exit status, or -1 when it did not end within a minute.
// Wine starts Unix programs without a handle to wait on, so the script leaves its status in a file.
inline int RunUnixShell(const std::string& script, std::string* output = nullptr)
{
    static int s_count = 0;
    const std::wstring base = TestFolder() + L"unix-shell-" + std::to_wstring(GetCurrentProcessId()) + L"-"
        + std::to_wstring(++s_count);
    const std::wstring status = base + L".status";
    const std::wstring out = base + L".out";
    DeleteFileW(status.c_str());
    const std::string unixStatus = UnixPath(status);
    const std::string whole = "(" + script + ") >'" + UnixPath(out) + "' 2>&1; echo $? >'" + unixStatus + ".tmp'; mv '"
        + unixStatus + ".tmp' '" + unixStatus + "'";
    std::wstring command = L"/bin/sh -c " + Quote(std::wstring(whole.begin(), whole.end()));
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    for (int waited = 0; waited < 60000; waited += 20) {
        int code = -1;
        if (std::ifstream(std::filesystem::path(status)) >> code) {
            if (output) {
                std::ostringstream text;
                text << std::ifstream(std::filesystem::path(out)).rdbuf();
                *output = text.str();
            }
            DeleteFileW(status.c_str());
            DeleteFileW(out.c_str());
            return code;
        }
        Sleep(20);
    }
    return -1;
}

// Sends SIGINT, as Ctrl-C in a shell does, to the host process whose arguments include the marker as a whole.
inline bool InterruptHost(const std::wstring& marker)
{
    const std::string m(marker.begin(), marker.end());
    return RunUnixShell("for p in /proc/[0-9]*; do tr '\\0' '\\n' <$p/cmdline 2>/dev/null | grep -q 'corvane-host.exe$' "
                        "&& tr '\\0' '\\n' <$p/cmdline | grep -qxF -- '"
               + m + "' && kill -INT ${p#/proc/} && exit 0; done; exit 1")
        == 0;
}

// The host started so that it stops at a point (RAMULET_TEST_PAUSE, or several separated by ";") and waits
// there until it is killed, interrupted or released; Paused() says whether it got there within a minute.
class CPausedHost {
public:
    CPausedHost(const std::vector<std::wstring>& args, const std::wstring& point, Environment extra = {})
        : m_signal(TestFolder() + L"pause-" + std::to_wstring(GetCurrentProcessId()) + L".signal")
        , m_release(TestFolder() + L"pause-" + std::to_wstring(GetCurrentProcessId()) + L".release")
        , m_bCleared((DeleteFileW(m_signal.c_str()) | DeleteFileW(m_release.c_str())) || true)
        , m_host(args, WithPause(std::move(extra), point, m_signal, m_release))
    {
        m_bPaused = WaitForPause();
    }
    ~CPausedHost() { DeleteFileW(m_release.c_str()); }

    bool Paused() const { return m_bPaused; }
    CRunningHost& Host() { return m_host; }
    // Lets the host go on from where it waits (the host takes the file away as it goes), its clock moved on
    // by the given time as if it had waited that long.
    void Release(DWORD passedMilliseconds = 0)
    {
        // Written whole under another name first, so the host never reads it half made.
        const std::wstring whole = m_release + L".tmp";
        const std::string passed = std::to_string(passedMilliseconds);
        HANDLE file = CreateFileW(whole.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return;
        DWORD written = 0;
        WriteFile(file, passed.data(), static_cast<DWORD>(passed.size()), &written, nullptr);
        CloseHandle(file);
        MoveFileExW(whole.c_str(), m_release.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    // Waits for the next point.
    bool WaitForPause()
    {
        for (int waited = 0; waited < 60000 && m_host.Running(); waited += 10) {
            if (GetFileAttributesW(m_signal.c_str()) != INVALID_FILE_ATTRIBUTES) {
                DeleteFileW(m_signal.c_str());
                return true;
            }
            Sleep(10);
        }
        return false;
    }

private:
    static Environment WithPause(Environment extra, const std::wstring& point, const std::wstring& signal, const std::wstring& release)
    {
        extra.insert(extra.end(), { { L"RAMULET_TEST_PAUSE", point }, { L"RAMULET_TEST_PAUSE_FILE", signal },
                                      { L"RAMULET_TEST_RELEASE_FILE", release } });
        return extra;
    }

    std::wstring m_signal;
    std::wstring m_release;
    bool m_bCleared;
    CRunningHost m_host;
    bool m_bPaused { false };
};
