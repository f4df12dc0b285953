// The menu markup written the plain way, straight from the rules: unit by unit, item by item with recursion,
// into a growing string. The tests compare the module's one-pass writer with it on trees of any shape.
#pragma once

#include "model/MenuItem.h"
#include "output/PublishFolders.h"

#include <string>
#include <string_view>

namespace plain_markup {

// Up to the first terminator: texts, links and targets end there.
inline std::u16string_view UpToTerminator(const CString& text)
{
    const std::u16string_view units = text.View();
    return units.substr(0, units.find(u'\0'));
}

// Markup characters as entities, spaces as "&nbsp;", every unit of 128 or more as a decimal reference, a
// surrogate pair as one reference for its character.
inline std::u16string Label(const CString& text)
{
    const std::u16string_view units = UpToTerminator(text);
    std::u16string out;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t ch = units[i];
        if (ch == u'<')
            out += u"&lt;";
        else if (ch == u'>')
            out += u"&gt;";
        else if (ch == u'&')
            out += u"&amp;";
        else if (ch == u' ')
            out += u"&nbsp;";
        else if (ch < 128)
            out += ch;
        else {
            unsigned long value = ch;
            if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
                value = 0x10000 + ((ch - 0xD800ul) << 10) + (units[++i] - 0xDC00ul);
            const std::string digits = std::to_string(value);
            out += u"&#" + std::u16string(digits.begin(), digits.end()) + u";";
        }
    }
    return out;
}

// A quote or an ampersand in an attribute value as its entity.
inline std::u16string Value(const CString& value)
{
    std::u16string out;
    for (const char16_t ch : UpToTerminator(value)) {
        if (ch == u'"')
            out += u"&quot;";
        else if (ch == u'&')
            out += u"&amp;";
        else
            out += ch;
    }
    return out;
}

inline bool IsFolderLabel(const CString& url)
{
    if (url.IsEmpty())
        return true;
    std::u16string lowered(UpToTerminator(url));
    for (char16_t& ch : lowered)
        ch = ch >= u'A' && ch <= u'Z' ? ch + 32 : ch;
    return lowered == u"http://";
}

// "file://" anywhere in the link, up to the last backslash after it, replaced everywhere by "./" and the
// publish sub-folder of the link's extension.
inline CString PublishedLink(CStringArray& publishFolders, const CString& url)
{
    std::u16string link(url.View());
    const size_t pos = link.find(u"file://");
    const size_t last = link.rfind(u'\\');
    if (pos == std::u16string::npos || last == std::u16string::npos || last + 1 <= pos)
        return url;
    const std::u16string prefix = link.substr(pos, last + 1 - pos);
    std::u16string replacement = u"./";
    const CString sub = PublishSubFolder(publishFolders, url);
    if (!sub.IsEmpty())
        replacement += std::u16string(sub.View()) + u"/";
    std::u16string out;
    size_t from = 0;
    for (size_t at = link.find(prefix); at != std::u16string::npos; at = link.find(prefix, from)) {
        out += link.substr(from, at - from) + replacement;
        from = at + prefix.size();
    }
    out += link.substr(from);
    return CString(std::u16string_view(out));
}

inline void Item(const CMenuItem& item, CStringArray& publishFolders, std::u16string& out)
{
    out += u"<li>";
    if (IsFolderLabel(item.m_strURL)) {
        out += u"<a href=\"#\" class=\"treemenu_folder\">&nbsp;</a>" + Label(item.m_strText) + u"\r\n";
    } else {
        out += u"<span class=\"treemenu_item\">&nbsp;</span> <a href=\"" + Value(PublishedLink(publishFolders, item.m_strURL))
            + u"\" target=\"" + (item.m_strTarget.IsEmpty() ? std::u16string(u"_self") : Value(item.m_strTarget)) + u"\">"
            + Label(item.m_strText) + u"</a>\r\n";
    }
    if (!item.m_SubItems.empty()) {
        out += item.m_bExpanded ? u"<ul class=\"treemenu_expanded\">\r\n" : u"<ul>\r\n";
        for (const CMenuItem& child : item.m_SubItems)
            Item(child, publishFolders, out);
        out += u"</ul>\r\n";
    }
    out += u"</li>\r\n";
}

inline std::u16string Menu(const CMenuItemArray& items, CStringArray& publishFolders)
{
    std::u16string out = u"<ul id=\"$ID$\">\r\n";
    for (const CMenuItem& item : items)
        Item(item, publishFolders, out);
    return out + u"</ul>\r\n";
}

} // namespace plain_markup
