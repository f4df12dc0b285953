#include "SiteMenu.h"

#include "site/XmlDocument.h"

#include <vector>

namespace {

enum class SiteElement { other, folder, page };

SiteElement Kind(const CXmlNode& node)
{
    if (node.m_strName.CompareNoCase(u"folder") == 0)
        return SiteElement::folder;
    if (node.m_strName.CompareNoCase(u"page") == 0)
        return SiteElement::page;
    return SiteElement::other;
}

} // namespace

CMenuItem PageItem(const CXmlNode& page)
{
    CMenuItem item;
    item.m_strText = item.m_strTextCopy = page.GetAttribute(u"name");
    item.m_strURL = page.GetAttribute(u"url");
    return item;
}

// Each open level is an element whose children are being turned into the items of one array; the walk keeps
// its own positions, so the nodes' child cursors stay as they were.
SiteMenu MenuFromSite(const CXmlNode& root, int depth)
{
    struct Level {
        const CXmlNode* element;
        CMenuItemArray* items;
        POSITION next;
    };
    SiteMenu menu;
    std::vector<Level> levels { { &root, &menu.items, root.m_Children.GetHeadPosition() } };
    while (!levels.empty()) {
        Level& level = levels.back();
        if (!level.next) {
            levels.pop_back();
            continue;
        }
        const CXmlNode& node = *level.element->m_Children.GetNext(level.next);
        const SiteElement kind = Kind(node);
        if (kind == SiteElement::other)
            continue;
        CMenuItem& item = level.items->emplace_back();
        if (kind == SiteElement::page) {
            item = PageItem(node);
            if (!item.m_strURL.IsEmpty())
                ++menu.pages;
        } else {
            item.m_strText = item.m_strTextCopy = node.GetAttribute(u"name");
        }
        if (depth == 0 || static_cast<int>(levels.size()) < depth)
            levels.push_back({ &node, &item.m_SubItems, node.m_Children.GetHeadPosition() });
    }
    return menu;
}
