#include "host/publish/PublishedPage.h"

#include <algorithm>
#include <climits>

namespace {

const char16_t kEol[] = u"\r\n";

// A long title without spaces wraps rather than running out of a narrow window.
const char16_t kDocumentStyle[] = u"h1\r\n{\r\n   overflow-wrap: anywhere;\r\n}\r\n";

void Line(CString& page, const CString& text) { page += text + kEol; }

// Texts that already end every line with CR LF, in an element of their own.
void Block(CString& page, const CString& open, const CString& text, const char16_t* close)
{
    Line(page, open);
    page += text;
    Line(page, close);
}

// Where the script files are deferred, jQuery is there once the document is parsed.
enum class Scripts { Blocking, Deferred };

void ReadyHandler(CString& page, const CString& statements, Scripts scripts)
{
    Line(page, u"<script>");
    if (scripts == Scripts::Deferred) {
        Line(page, u"document.addEventListener('DOMContentLoaded', function ()");
        Line(page, u"{");
    }
    Line(page, u"$(document).ready(function()");
    Line(page, u"{");
    page += statements;
    Line(page, u"});");
    if (scripts == Scripts::Deferred)
        Line(page, u"});");
    Line(page, u"</script>");
}

CString ObjectStyle(const PageParts& parts)
{
    CString css = parts.css;
    for (const MediaStyle& media : parts.media) {
        CString query;
        query.Format(u"@media (max-width: %dpx)", media.maxWidth);
        Line(css, query);
        Line(css, u"{");
        css += media.css;
        Line(css, u"}");
    }
    return css;
}

CString Attribute(const char16_t* name, const CString& value)
{
    return CString(u" ") + name + u"=\"" + EscapePageText(value) + u"\"";
}

} // namespace

CString EscapePageText(const CString& text)
{
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        switch (text[i]) {
        case u'&': escaped += u"&amp;"; break;
        case u'<': escaped += u"&lt;"; break;
        case u'>': escaped += u"&gt;"; break;
        case u'"': escaped += u"&quot;"; break;
        case u'\'': escaped += u"&#39;"; break;
        default: escaped += text[i];
        }
    }
    return escaped;
}

namespace {

// Room for the parts and the page's own lines, taken before the page is put together: growing a text the
// size of a large menu step by step copies it each time (and under Wine the memory of each step is new).
int PageRoom(const PageParts& parts)
{
    constexpr int kPageLines = 4096;
    size_t units = kPageLines + parts.id.GetLength() + parts.html.GetLength() + parts.css.GetLength()
        + parts.script.GetLength();
    for (const MediaStyle& media : parts.media)
        units += media.css.GetLength() + 64;
    for (const std::vector<CString>* files : { &parts.scriptFiles, &parts.styleSheetFiles }) {
        for (const CString& file : *files)
            units += file.GetLength() + 64;
    }
    if (parts.document) {
        const PageDocument& document = *parts.document;
        // The texts that are escaped may grow six times.
        units += 6 * (document.lang.GetLength() + 2 * document.title.GetLength() + document.description.GetLength()
            + document.label.GetLength() + document.skipMenu.GetLength() + 2 * document.menuEnd.GetLength()
            + document.currentPage.GetLength());
        units += document.iconStyle.GetLength() + document.preloadFont.GetLength() + document.accessHeadScript.GetLength()
            + document.accessStyle.GetLength() + document.accessScript.GetLength();
    }
    return static_cast<int>(std::min<size_t>(units, INT_MAX));
}

} // namespace

CString ComposePage(const PageParts& parts)
{
    const PageDocument* document = parts.document ? &*parts.document : nullptr;
    const Scripts scripts = document ? Scripts::Deferred : Scripts::Blocking;
    CString page;
    page.Preallocate(PageRoom(parts));
    Line(page, u"<!DOCTYPE html>");
    Line(page, document ? u"<html" + Attribute(u"lang", document->lang) + u">" : CString(u"<html>"));
    Line(page, u"<head>");
    Line(page, u"<meta charset=\"utf-8\">");
    Line(page, u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    Line(page, CString(u"<title>") + (document ? EscapePageText(document->title) : parts.id) + u"</title>");
    if (document) {
        if (!document->description.IsEmpty())
            Line(page, u"<meta name=\"description\"" + Attribute(u"content", document->description) + u">");
        Line(page, u"<link rel=\"icon\" href=\"data:,\">");
        if (!document->preloadFont.IsEmpty())
            Line(page, u"<link rel=\"preload\"" + Attribute(u"href", document->preloadFont)
                + u" as=\"font\" type=\"font/woff2\" crossorigin>");
    }
    for (const CString& file : parts.styleSheetFiles)
        Line(page, CString(u"<link rel=\"stylesheet\" href=\"") + file + u"\">");
    if (document && !document->iconStyle.IsEmpty())
        Block(page, u"<style>", document->iconStyle, u"</style>");
    Block(page, u"<style>", ObjectStyle(parts), u"</style>");
    if (document) {
        Block(page, u"<style>", document->accessStyle, u"</style>");
        Block(page, u"<style>", kDocumentStyle, u"</style>");
        Block(page, u"<script>", document->accessHeadScript, u"</script>");
    }
    for (const CString& file : parts.scriptFiles)
        Line(page, CString(u"<script src=\"") + file + (scripts == Scripts::Deferred ? u"\" defer>" : u"\">") + u"</script>");
    ReadyHandler(page, parts.script, scripts);
    if (document)
        ReadyHandler(page, document->accessScript, scripts);
    Line(page, u"</head>");
    Line(page, u"<body>");
    if (document) {
        Line(page, u"<a class=\"treemenu-skip\"" + Attribute(u"href", u"#" + document->menuEnd) + u">"
            + EscapePageText(document->skipMenu) + u"</a>");
        CString nav = u"<nav" + Attribute(u"aria-label", document->label);
        if (!document->currentPage.IsEmpty())
            nav += Attribute(u"data-current-page", document->currentPage);
        Line(page, nav + u">");
    }
    Block(page, CString(u"<div id=\"kv_") + parts.id + u"\">", parts.html, u"</div>");
    if (document) {
        Line(page, u"</nav>");
        Line(page, u"<main" + Attribute(u"id", document->menuEnd) + u" tabindex=\"-1\">");
        Line(page, u"<h1>" + EscapePageText(document->title) + u"</h1>");
        Line(page, u"</main>");
    }
    Line(page, u"</body>");
    Line(page, u"</html>");
    return page;
}
