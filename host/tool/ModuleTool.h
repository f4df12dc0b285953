// The module's own tool, ramulet-inspect.exe beside the host: the host has it read and make records, so that
// the stored format has no second writer.
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

#include <vector>

struct ProgramRun {
    DWORD exitCode { 0 };
    std::vector<BYTE> out;
    CString err;  // standard error, read as UTF-8
};

// One argument written for a command line, as the C runtime splits it again.
CString CommandLineArgument(const CString& arg);

// ramulet-inspect.exe in the folder of the running program.
CString ModuleToolPath();

// Runs the program without a window, the input on its standard input, and collects both outputs, however
// long it takes. Throws HostError naming the program when it cannot be started.
ProgramRun RunProgram(const CString& program, const std::vector<CString>& args, const std::vector<BYTE>& input);

// The module's tool run so; what it wrote on standard output. A failure throws HostError with the tool's own
// reason (its standard error), or its exit status when it gave none.
std::vector<BYTE> RunModuleTool(const std::vector<CString>& args, const std::vector<BYTE>& input);
