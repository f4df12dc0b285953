#include "host/tool/ModuleTool.h"

#include "host/common/HostError.h"
#include "host/common/SystemError.h"
#include "host/files/WindowsPath.h"
#include "platform/Unicode.h"
#include "platform/win/Handle.h"
#include "platform/win/WideText.h"

#include <algorithm>
#include <string_view>
#include <thread>
#include <utility>

namespace {

const char16_t kToolName[] = u"ramulet-inspect.exe";

// A pipe whose child's end is inherited and whose own end is not.
void MakePipe(CHandle& read, CHandle& write, bool childReads)
{
    SECURITY_ATTRIBUTES inherit { sizeof(inherit), nullptr, TRUE };
    if (!CreatePipe(read.Receive(), write.Receive(), &inherit, 1 << 16)) {
        CString message;
        message.Format(u"cannot make a pipe for the module's tool: %s", AfxSystemErrorText(GetLastError()));
        throw HostError { message };
    }
    SetHandleInformation(childReads ? write.Get() : read.Get(), HANDLE_FLAG_INHERIT, 0);
}

void ReadAll(HANDLE pipe, std::vector<BYTE>& into)
{
    BYTE buffer[1 << 16];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        into.insert(into.end(), buffer, buffer + got);
}

// A child that ends without reading all of it breaks the pipe: the rest is not wanted.
void WriteAll(HANDLE pipe, const std::vector<BYTE>& bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        const DWORD part = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 16));
        DWORD written = 0;
        if (!WriteFile(pipe, bytes.data() + done, part, &written, nullptr) || written == 0)
            return;
        done += written;
    }
}

CString TrimmedText(const std::vector<BYTE>& bytes)
{
    CString text = Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    text.Trim();
    return text;
}

} // namespace

CString CommandLineArgument(const CString& arg)
{
    // Backslashes count as themselves unless a quote follows them: then they are doubled, and the quote escaped.
    CString quoted(u"\"");
    int backslashes = 0;
    for (int i = 0; i < arg.GetLength(); ++i) {
        const char16_t c = arg[i];
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        for (int n = c == u'"' ? backslashes * 2 + 1 : backslashes; n > 0; --n)
            quoted += u'\\';
        backslashes = 0;
        quoted += c;
    }
    for (int n = backslashes * 2; n > 0; --n)
        quoted += u'\\';
    return quoted + u"\"";
}

CString ModuleToolPath()
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            throw HostError { u"cannot find the folder of the running program" };
        if (length < path.size())
            return JoinPath(ParentPath(CString(AfxU(path.data()))), kToolName);
        path.resize(path.size() * 2);
    }
}

ProgramRun RunProgram(const CString& program, const std::vector<CString>& args, const std::vector<BYTE>& input)
{
    CString command = CommandLineArgument(program);
    for (const CString& arg : args)
        command += u" " + CommandLineArgument(arg);
    CHandle inRead, inWrite, outRead, outWrite, errRead, errWrite;
    MakePipe(inRead, inWrite, true);
    MakePipe(outRead, outWrite, false);
    MakePipe(errRead, errWrite, false);

    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inRead.Get();
    startup.hStdOutput = outWrite.Get();
    startup.hStdError = errWrite.Get();
    PROCESS_INFORMATION process {};
    std::vector<wchar_t> line(AfxW(command), AfxW(command) + command.GetLength() + 1);
    if (!CreateProcessW(AfxW(program), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
            &startup, &process)) {
        CString message;
        message.Format(u"cannot run %s: %s", program, AfxSystemErrorText(GetLastError()));
        throw HostError { message };
    }
    CHandle child, thread;
    *child.Receive() = process.hProcess;
    *thread.Receive() = process.hThread;
    // Only the child holds its ends now, so each pipe ends when the child does.
    inRead.Close();
    outWrite.Close();
    errWrite.Close();

    // The child may write before it has read everything: input, output and errors each move on their own.
    ProgramRun run;
    std::vector<BYTE> err;
    std::thread writer([&] {
        WriteAll(inWrite.Get(), input);
        inWrite.Close();
    });
    std::thread errors([&] { ReadAll(errRead.Get(), err); });
    ReadAll(outRead.Get(), run.out);
    writer.join();
    errors.join();
    WaitForSingleObject(child.Get(), INFINITE);
    GetExitCodeProcess(child.Get(), &run.exitCode);
    run.err = TrimmedText(err);
    return run;
}

std::vector<BYTE> RunModuleTool(const std::vector<CString>& args, const std::vector<BYTE>& input)
{
    const CString tool = ModuleToolPath();
    if (!Exists(tool)) {
        CString message;
        message.Format(u"the module's tool is missing: %s", tool);
        throw HostError { message };
    }
    ProgramRun run = RunProgram(tool, args, input);
    if (run.exitCode == 0)
        return std::move(run.out);
    if (run.err.IsEmpty())
        run.err.Format(u"%s ended with exit status %u (0x%08X)", tool, static_cast<unsigned>(run.exitCode),
            static_cast<unsigned>(run.exitCode));
    throw HostError { run.err };
}
