/*
 * Prints the object's links as JSON strings, in index order, for the "show urls" command.
 */
#include "Commands.h"

#include "Console.h"
#include "HostError.h"
#include "ObjectOptions.h"

void CommandShow(IPageObjectExtension& object, const CommandArgs& args)
{
    if (args.empty())
        throw HostError { u"usage: show urls [options]" };
    const CString& what = args[0];
    // Applied before the links are read, so the options can affect them; an unknown text is
    // refused only after this.
    ApplyObjectOptions(object, CommandArgs(args.begin() + 1, args.end()));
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
