#include "host/common/Commands.h"

#include "host/common/Console.h"
#include "host/common/HostError.h"
#include "host/common/ObjectOptions.h"

namespace {

std::vector<CString> Names(const CStringArray& list)
{
    std::vector<CString> names;
    for (int i = 0; i < list.GetSize(); ++i)
        names.push_back(list[i]);
    return names;
}

// The texts are printed exactly as the object returns them: $ID$ and CR LF stay.
bool ShowText(IPageObjectExtension& object, const CString& what)
{
    if (what == u"html")
        WriteOut(object.GetHtml(u""));
    else if (what == u"css")
        WriteOut(object.GetCSS());
    else if (what == u"script")
        WriteOut(object.GetDocumentReadyScript());
    else
        return false;
    return true;
}

// Lists start empty, so they show exactly the names the object adds.
bool ShowList(IPageObjectExtension& object, const CString& what)
{
    CStringArray list;
    if (what == u"resources")
        object.IncludeResource(list);
    else if (what == u"fonts")
        object.IncludeFonts(list);
    else
        return false;
    WriteJsonStrings(Names(list));
    return true;
}

} // namespace

void CommandShow(const CExtensionModule&, IPageObjectExtension& object, const CommandArgs& args)
{
    if (args.empty())
        throw HostError { u"usage: show urls|html|css|script|resources|fonts|breakpoint-css N [options]" };
    const CString& what = args[0];
    if (what == u"breakpoint-css") {
        if (args.size() < 2)
            throw HostError { u"usage: show breakpoint-css N [options]" };
        const int breakpoint = ParseOptionNumber(args[1], u"breakpoint-css");
        ApplyObjectOptions(object, SplitOptions(CommandArgs(args.begin() + 2, args.end())));
        WriteOut(object.GetBreakPointCSS(0, 0, breakpoint, 0));
        return;
    }
    ApplyObjectOptions(object, SplitOptions(CommandArgs(args.begin() + 1, args.end())));
    if (what == u"urls") {
        std::vector<CString> urls;
        const int count = object.GetURLCount();
        for (int i = 0; i < count; ++i)
            urls.push_back(object.GetURL(i));
        WriteJsonStrings(urls);
        return;
    }
    if (ShowText(object, what) || ShowList(object, what))
        return;
    CString message;
    message.Format(u"show: unknown text \"%s\"", what);
    throw HostError { message };
}
