// What both of the host's programs do around the command line: the application object that the module's
// per-user settings live under, the COM apartment of the user-interface thread, Ctrl-C, and the run.
//   corvane-host.exe    a console program: every verb, for shells and scripts (it waits, and gives a status)
//   corvane-editor.exe  a window program: the editor alone, for shortcuts and Explorer, with no console
#pragma once

// The command line as RunCommandLine takes it; its result is the program's exit status.
int RunHostProgram(int argc, wchar_t** argv);
