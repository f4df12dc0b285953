#include "host/commandline/CommandLine.h"
#include "host/commandline/StartFolder.h"

#include "host/common/Commands.h"
#include "host/common/Console.h"
#include "host/module/ExtensionModule.h"
#include "host/common/HostError.h"
#include "host/common/Interrupt.h"
#include "platform/Exception.h"
#include "platform/win/ExtensionModule.h"
#include "shared/ToolVerbs.h"
#include "platform/win/WideText.h"

#include <cstdio>
#include <new>

namespace {

// One row per verb.
const HostCommand kHostCommands[] = {
    { u"new", CommandNew, u"new RECORD" },
    { u"resave", CommandResave, u"resave IN OUT" },
    { u"show", CommandShow,
        u"show urls|html|css|script|resources|fonts|breakpoint-css N [--record R] [--site S] [--folder EXT|SUB]... "
        u"[--breakpoint N] [--set-url N=TEXT]..." },
    { u"publish", CommandPublish,
        u"publish --out DIR --assets DIR [--id ID] [--media N:MAXWIDTH]... [--lang TAG] [--title TEXT] [--label TEXT] "
        u"[--description TEXT] [--plain] [--allow-missing-files] [--allow-outside-files] [options of show]" },
    { u"preview", CommandPreview,
        u"preview --out FILE.png [--record R] [--size WxH] [--at X,Y] [--canvas #RRGGBB] [--breakpoint N] [--set-url N=TEXT]..." },
    { u"edit", CommandEdit, u"edit RECORD [--site S] [--folder EXT|SUB]... [--breakpoint N] [--assets DIR]" },
};

CString Usage()
{
    CString text(u"usage:");
    for (const HostCommand& command : kHostCommands)
        text += CString(u"\n  corvane ") + command.usage;
    // The module's tool's, which ./corvane runs without Wine.
    for (const ToolVerb& verb : kToolVerbs)
        text += u"\n  corvane " + ToolVerbUsage(verb, true);
    text += u"\noptions are written --name value or --name=value; --help prints this text";
    return text;
}

CString ModulePath()
{
    const CString program = AfxGetModuleFileName(nullptr);
    return program.Left(program.ReverseFind(u'\\') + 1) + u"Ramulet.ukvx";
}

int Run(const CommandArgs& args)
{
    for (const CString& arg : args) {
        if (arg == u"--help") {
            WriteOut(Usage() + u"\n");
            return 0;
        }
    }
    if (args.empty())
        throw HostError { Usage() };
    // Before any path is read: a relative one is taken from the folder the user is in.
    EnterStartFolder();
    const HostCommand* command = nullptr;
    for (const HostCommand& candidate : kHostCommands) {
        if (args[0] == candidate.name)
            command = &candidate;
    }
    if (!command) {
        CString message;
        message.Format(u"unknown command \"%s\"\n%s", args[0], Usage());
        throw HostError { message };
    }
    CExtensionModule module(ModulePath());
    if (!module.IsLoaded())
        throw HostError { module.Error() };
    auto object = module.CreateObject();
    if (!object)
        throw HostError { u"the module could not create an object" };
    command->run(module, *object, CommandArgs(args.begin() + 1, args.end()));
    return 0;
}

} // namespace

int RunCommandLine(int argc, wchar_t** argv)
{
    int status = 1;
    // The reports themselves take memory; when that runs out too, a fixed line without any is written.
    try {
        try {
            CommandArgs args;
            for (int i = 1; i < argc; ++i)
                args.emplace_back(AfxU(argv[i]));
            status = Run(args);
        } catch (const Interrupted&) {
        } catch (const HostError& e) {
            WriteError(e.message);
        } catch (const CException&) {
            WriteError(u"the command failed in the class library");
        }
    } catch (const std::bad_alloc&) {
        std::fputs("the command ran out of memory\n", stderr);
    } catch (...) {
        std::fputs("the command failed\n", stderr);
    }
    // Whatever the command got to, Ctrl-C was pressed: the shell must not take it for a success.
    if (WasInterrupted()) {
        std::fputs("interrupted\n", stderr);
        return 130;
    }
    return status;
}
