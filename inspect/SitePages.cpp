#include "SitePages.h"

#include "site/XmlDocument.h"

namespace {

bool IsElement(const CXmlNode& node, const char16_t* name) { return node.m_strName.CompareNoCase(name) == 0; }

} // namespace

// Walked without recursion: a site may be nested deeper than the stack allows.
SitePages CollectPages(const CXmlNode* root)
{
    SitePages pages;
    if (!root)
        return pages;
    std::vector<const CXmlNode*> pending { root };
    while (!pending.empty()) {
        const CXmlNode* node = pending.back();
        pending.pop_back();
        if (node != root && IsElement(*node, u"page")) {
            pages.inOrder.push_back(node);
            pages.byUrl.emplace(std::u16string(node->AttributeView(u"url")), node);
            if (!pages.current && CompareNoCase(node->AttributeView(u"current_page"), u"true") == 0)
                pages.current = node;
        }
        if (node != root && !IsElement(*node, u"page") && !IsElement(*node, u"folder"))
            continue;
        // Children go on in reverse, so the walk meets them in document order.
        std::vector<const CXmlNode*> children;
        for (POSITION pos = node->m_Children.GetHeadPosition(); pos;)
            children.push_back(node->m_Children.GetNext(pos));
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return pages;
}

bool LeavesSite(const CString& link)
{
    if (link.Left(2) == u"//")
        return true;
    for (int i = 0; i < link.GetLength(); ++i) {
        const char16_t c = link[i];
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (c == u':')
            return i > 0;
        if (!letter && (i == 0 || !((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.')))
            return false;
    }
    return false;
}

bool LinkIntoSite(const CString& link, SiteLink& into)
{
    if (link.IsEmpty() || link.CompareNoCase(u"http://") == 0 || LeavesSite(link))
        return false;
    const int hash = link.Find(u'#');
    into.page = hash < 0 ? link : link.Left(hash);
    into.bookmark = hash < 0 ? CString() : link.Mid(hash + 1);
    const int query = into.page.Find(u'?');
    if (query >= 0)
        into.page = into.page.Left(query);
    while (into.page.Left(2) == u"./")
        into.page = into.page.Mid(2);
    return true;
}
