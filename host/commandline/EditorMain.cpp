// corvane-editor: the editor as a window program, so that a shortcut, Explorer or a file association opens
// no console behind it (closing that console would end the editor). Its command line is the edit verb's
// (RECORD [--site S] [--folder EXT|SUB]... [--breakpoint N] [--assets DIR]); where no standard error
// reaches anyone, a failure is shown in a message box.
#include "host/commandline/HostProgram.h"

#include <windows.h>

#include <shellapi.h>

#include <vector>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (!argv)
        return 1;
    wchar_t edit[] = L"edit";
    std::vector<wchar_t*> words { argv[0], edit };
    words.insert(words.end(), argv + 1, argv + argc);
    words.push_back(nullptr);
    const int status = RunHostProgram(static_cast<int>(words.size()) - 1, words.data());
    ::LocalFree(argv);
    return status;
}
