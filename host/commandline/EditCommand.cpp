// edit: the page builder's editor for one tree menu, in a window of its own.
#include "host/common/Commands.h"

#include "host/editor/EditorBreakpoints.h"
#include "host/editor/EditorDocument.h"
#include "host/editor/EditorWindow.h"
#include "host/common/Console.h"
#include "host/common/HostError.h"
#include "host/common/ObjectOptions.h"

namespace {

const char16_t kUsage[] = u"usage: edit RECORD [--site S] [--folder EXT|SUB]... [--breakpoint N] [--assets DIR]";

int BreakpointRow(const CString& value)
{
    const int row = FindEditorBreakpoint(ParseOptionNumber(value, u"--breakpoint"));
    if (row < 0) {
        CString known;
        for (int i = 0; i < kEditorBreakpointCount; ++i)
            known.AppendFormat(i == 0 ? u"%d" : u", %d", kEditorBreakpoints[i].id);
        CString message;
        message.Format(u"--breakpoint: the editor shows the breakpoints %s", known);
        throw HostError { message };
    }
    return row;
}

} // namespace

void CommandEdit(const CExtensionModule& module, IPageObjectExtension& object, const CommandArgs& args)
{
    if (args.empty() || args[0].Left(2) == u"--")
        throw HostError { kUsage };
    const CString path = args[0];
    EditorSettings settings;
    for (const CommandOption& option : SplitOptions(CommandArgs(args.begin() + 1, args.end()))) {
        const CString& name = option.name;
        if (name == u"--breakpoint") {
            settings.breakpoint = BreakpointRow(option.value);
        } else if (name == u"--assets") {
            settings.assets = option.value;
        } else if (name == u"--site" || name == u"--folder") {
            settings.objectOptions.push_back(name);
            settings.objectOptions.push_back(option.value);
        } else {
            CString message;
            message.Format(u"edit: unknown option \"%s\"", name);
            throw HostError { message };
        }
    }
    settings.siteTexts = ReadSiteTexts(SplitOptions(settings.objectOptions));
    CEditorDocument document(object, path);
    if (!document.LoadWarning().IsEmpty())
        WriteError(document.LoadWarning());
    ApplyObjectOptions(object, SplitOptions(settings.objectOptions), &settings.siteTexts);
    CEditorWindow window(module, document, std::move(settings));
    window.Run();
}
