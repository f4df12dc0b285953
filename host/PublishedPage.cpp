/*
 * Builds the page text from top to bottom by appending to one string, with the object's CSS,
 * script and HTML set into fixed markup. The order of the parts matters to the browser, both for
 * which style wins and for what is defined when a script runs.
 */
#include "PublishedPage.h"

namespace {

const char16_t kEol[] = u"\r\n";

void Line(CString& page, const CString& text) { page += text + kEol; }

} // namespace

CString ComposePage(const PageParts& parts)
{
    CString page;
    Line(page, u"<!DOCTYPE html>");
    Line(page, u"<html>");
    Line(page, u"<head>");
    Line(page, u"<meta charset=\"utf-8\">");
    Line(page, u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    Line(page, CString(u"<title>") + parts.id + u"</title>");
    // Linked sheets come before the style element, so the object's own rules win over equally
    // specific ones in them.
    for (const CString& file : parts.styleSheetFiles)
        Line(page, CString(u"<link rel=\"stylesheet\" href=\"") + file + u"\">");
    // The object's texts already end every line with CR LF.
    Line(page, u"<style>");
    page += parts.css;
    // Placed after the general CSS so that they can override it.
    for (const MediaStyle& media : parts.media) {
        CString query;
        query.Format(u"@media (max-width: %dpx)", media.maxWidth);
        Line(page, query);
        Line(page, u"{");
        page += media.css;
        Line(page, u"}");
    }
    Line(page, u"</style>");
    // Loaded before the inline script, which already needs $ when it runs.
    for (const CString& file : parts.scriptFiles)
        Line(page, CString(u"<script src=\"") + file + u"\"></script>");
    Line(page, u"<script>");
    Line(page, u"$(document).ready(function()");
    Line(page, u"{");
    page += parts.script;
    Line(page, u"});");
    Line(page, u"</script>");
    Line(page, u"</head>");
    Line(page, u"<body>");
    Line(page, CString(u"<div id=\"kv_") + parts.id + u"\">");
    page += parts.html;
    Line(page, u"</div>");
    Line(page, u"</body>");
    Line(page, u"</html>");
    return page;
}
