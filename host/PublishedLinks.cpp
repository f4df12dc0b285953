#include "PublishedLinks.h"

namespace {

// The scheme as a browser parses it: leading controls and spaces go, tabs and line breaks anywhere are dropped.
bool RunsScript(const CString& link)
{
    CString text;
    for (int i = 0; i < link.GetLength(); ++i) {
        const char16_t c = link[i];
        if ((text.IsEmpty() && c <= u' ') || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        text += c;
    }
    return text.Left(11).CompareNoCase(u"javascript:") == 0;
}

// The link on one line of standard error.
CString Printable(const CString& link)
{
    CString text;
    for (int i = 0; i < link.GetLength() && i < 80; ++i)
        text += link[i] < u' ' || link[i] == 0x7F ? u'?' : link[i];
    if (link.GetLength() > 80)
        text += u"...";
    return text;
}

} // namespace

std::vector<CString> ScriptLinkWarnings(IPageObjectExtension& object)
{
    std::vector<CString> warnings;
    const int count = object.GetURLCount();
    for (int i = 0; i < count; ++i) {
        const CString link = object.GetURL(i);
        if (!RunsScript(link))
            continue;
        CString warning;
        warning.Format(u"publish: warning: link %d runs script in the page when it is followed: \"%s\"", i, Printable(link));
        warnings.push_back(warning);
    }
    return warnings;
}
