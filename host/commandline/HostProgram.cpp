#include "host/commandline/HostProgram.h"

#include "host/commandline/CommandLine.h"
#include "host/common/Interrupt.h"

#include "platform/win/WinApp.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <objbase.h>

namespace {

// The host's application object: the module's per-user settings (its profile entries and the URL history)
// live under HKEY_CURRENT_USER\Software\Corvane Reference Host\Corvane.
struct HostApp : CWinApp {
    HostApp()
        : CWinApp(u"Corvane")
    {
        SetRegistryKey(u"Corvane Reference Host");
    }
};

HostApp g_hostApp;

// The thread is the editor's user-interface thread: the shell's file dialogs and ShellExecute (the module's help)
// want a single-threaded COM apartment on it.
struct ComApartment {
    ComApartment() : initialized(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) { }
    ~ComApartment()
    {
        if (initialized)
            ::CoUninitialize();
    }
    bool initialized;
};

} // namespace

int RunHostProgram(int argc, wchar_t** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const ComApartment com;
    WatchForInterrupt();
    return RunCommandLine(argc, argv);
}
