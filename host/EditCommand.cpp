// edit: the page builder's editor for one tree menu, in a window of its own.
#include "Commands.h"

#include "EditorBreakpoints.h"
#include "EditorDocument.h"
#include "EditorWindow.h"
#include "HostError.h"
#include "ObjectOptions.h"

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
    CString path;
    EditorSettings settings;
    for (size_t i = 0; i < args.size(); ++i) {
        const CString& name = args[i];
        const bool option = name.GetLength() > 2 && name.Left(2) == u"--";
        if (!option) {
            if (!path.IsEmpty())
                throw HostError { kUsage };
            path = name;
            continue;
        }
        if (name != u"--site" && name != u"--folder" && name != u"--breakpoint" && name != u"--assets") {
            CString message;
            message.Format(u"edit: unknown option \"%s\"", name);
            throw HostError { message };
        }
        if (i + 1 >= args.size()) {
            CString message;
            message.Format(u"%s: a value is missing", name);
            throw HostError { message };
        }
        const CString& value = args[++i];
        if (name == u"--breakpoint") {
            settings.breakpoint = BreakpointRow(value);
        } else if (name == u"--assets") {
            settings.assets = value;
        } else {
            settings.objectOptions.push_back(name);
            settings.objectOptions.push_back(value);
        }
    }
    if (path.IsEmpty())
        throw HostError { kUsage };
    CEditorDocument document(object, path);
    ApplyObjectOptions(object, SplitOptions(settings.objectOptions));
    CEditorWindow window(module, document, std::move(settings));
    window.Run();
}
