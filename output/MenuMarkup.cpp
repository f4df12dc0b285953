#include "output/PageText.h"

#include <vector>

namespace {

bool IsFolderLabel(const CString& url) { return url.IsEmpty() || url.CompareNoCase(u"http://") == 0; }

// A link to a local file points into the published site: "./", the publish sub-folder, the file name.
CString PublishedLink(CStringArray& publishFolders, const CString& url)
{
    const int pos = url.Find(u"file://");
    if (pos < 0)
        return url;
    const int last = url.ReverseFind(u'\\');
    if (last < 0 || last + 1 <= pos)
        return url;
    const CString prefix = url.Mid(pos, last + 1 - pos);
    CString replacement(u"./");
    const CString sub = PublishSubFolder(publishFolders, url);
    if (!sub.IsEmpty())
        replacement += sub + u"/";
    CString link = url;
    link.Replace(prefix, replacement);
    return link;
}

// Links and targets come from a project file: a quote in them must not end the attribute, and an
// ampersand must not start a character reference, so the browser reads exactly the stored text.
void AppendAttributeValue(CString& text, const CString& value)
{
    const char16_t* run = value.GetString();
    const char16_t* p = run;
    for (; *p; ++p) {
        if (*p != u'"' && *p != u'&')
            continue;
        text.Append(run, static_cast<int>(p - run));
        text += *p == u'"' ? u"&quot;" : u"&amp;";
        run = p + 1;
    }
    text.Append(run, static_cast<int>(p - run));
}

// The item's own line, and the opening of its nested list when it has children.
void AppendItemStart(CStringArray& publishFolders, const CMenuItem& item, CString& text)
{
    const bool folder = IsFolderLabel(item.m_strURL);
    text += u"<li>";
    if (folder) {
        text += u"<a href=\"#\" class=\"treemenu_folder\">&nbsp;</a>";
    } else {
        text += u"<span class=\"treemenu_item\">&nbsp;</span> <a href=\"";
        if (item.m_strURL.Find(u"file://") >= 0)
            AppendAttributeValue(text, PublishedLink(publishFolders, item.m_strURL));
        else
            AppendAttributeValue(text, item.m_strURL);
        text += u"\" target=\"";
        if (item.m_strTarget.IsEmpty())
            text += u"_self";
        else
            AppendAttributeValue(text, item.m_strTarget);
        text += u"\">";
    }
    AppendEscapedText(text, item.m_strText, 0, Spaces::NonBreaking);
    if (!folder)
        text += u"</a>";
    text += u"\r\n";
    if (!item.m_SubItems.empty())
        text += item.m_bExpanded ? u"<ul class=\"treemenu_expanded\">\r\n" : u"<ul>\r\n";
}

} // namespace

CString MenuMarkup(const CMenuItemArray& items, CStringArray& publishFolders)
{
    CString text(u"<ul id=\"$ID$\">\r\n");
    for (const CMenuItem& item : items)
        AppendItemMarkup(item, publishFolders, text);
    text += u"</ul>\r\n";
    return text;
}

void AppendItemMarkup(const CMenuItem& item, CStringArray& publishFolders, CString& text)
{
    // Explicit stack of open items: the nesting depth comes from the project file.
    struct Frame {
        const CMenuItem* item;
        size_t next;
    };
    std::vector<Frame> open;
    AppendItemStart(publishFolders, item, text);
    open.push_back({ &item, 0 });
    while (!open.empty()) {
        Frame& frame = open.back();
        const CMenuItemArray& children = frame.item->m_SubItems;
        if (frame.next < children.size()) {
            const CMenuItem& child = children[frame.next++];
            AppendItemStart(publishFolders, child, text);
            open.push_back({ &child, 0 });
            continue;
        }
        if (!children.empty())
            text += u"</ul>\r\n";
        text += u"</li>\r\n";
        open.pop_back();
    }
}
