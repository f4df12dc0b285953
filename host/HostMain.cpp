// corvane-host: loads the tree-menu module as the page builder does and runs one command.
#include "Console.h"
#include "ExtensionModule.h"
#include "HostError.h"
#include "ObjectOptions.h"
#include "RecordFile.h"
#include "platform/Exception.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <vector>

namespace {

const char16_t* const kUsage = u"usage: corvane-host new RECORD\n"
                               u"       corvane-host resave IN OUT\n"
                               u"       corvane-host show urls [--record RECORD] [--set-url N=TEXT]...";

CString ModulePath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString text(reinterpret_cast<const char16_t*>(path));
    return text.Left(text.ReverseFind(u'\\') + 1) + u"Ramulet.ukvx";
}

// Stores the object just as CreateObject delivered it, with nothing loaded or set.
void CommandNew(IPageObjectExtension& object, const std::vector<CString>& args)
{
    if (args.size() != 1)
        throw HostError { kUsage };
    StoreRecordFile(object, args[0]);
}

void CommandResave(IPageObjectExtension& object, const std::vector<CString>& args)
{
    if (args.size() != 2)
        throw HostError { kUsage };
    LoadRecordFile(object, args[0]);
    StoreRecordFile(object, args[1]);
}

// The options take effect before the kind of text is looked at, so a bad option is reported ahead
// of an unknown text.
void CommandShow(IPageObjectExtension& object, const std::vector<CString>& args)
{
    if (args.empty())
        throw HostError { kUsage };
    const CString& what = args[0];
    ApplyObjectOptions(object, std::vector<CString>(args.begin() + 1, args.end()));
    if (what == u"urls") {
        std::vector<CString> urls;
        const int count = object.GetURLCount();
        for (int i = 0; i < count; ++i)
            urls.push_back(object.GetURL(i));
        WriteJsonStrings(urls);
        return;
    }
    CString message;
    message.Format(u"show: unknown text \"%s\"", what);
    throw HostError { message };
}

int Run(const std::vector<CString>& args)
{
    if (args.empty())
        throw HostError { kUsage };
    CExtensionModule module(ModulePath());
    if (!module.IsLoaded())
        throw HostError { module.Error() };
    // Declared after the module and so destroyed before it, while the module that made it is still
    // there.
    auto object = module.CreateObject();
    if (!object)
        throw HostError { u"the module could not create an object" };

    // The command word is dropped, so a command finds its first argument at index 0.
    const std::vector<CString> rest(args.begin() + 1, args.end());
    if (args[0] == u"new")
        CommandNew(*object, rest);
    else if (args[0] == u"resave")
        CommandResave(*object, rest);
    else if (args[0] == u"show")
        CommandShow(*object, rest);
    else
        throw HostError { kUsage };
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // Binary mode keeps the C runtime from turning LF into CR LF on output.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<CString> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
    // Both handlers lead to exit status 1; Run returns 0 on success.
    try {
        return Run(args);
    } catch (const HostError& e) {
        WriteError(e.message);
    } catch (const CException&) {
        WriteError(u"the command failed in the class library");
    }
    return 1;
}
