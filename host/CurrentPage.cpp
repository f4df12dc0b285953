#include "CurrentPage.h"

#include "site/XmlDocument.h"

#include <utility>
#include <vector>

CString CurrentPageLink(const CString& siteText)
{
    CXmlDocument document;
    document.Parse(siteText);
    // An explicit stack: the depth of the tree follows the input.
    std::vector<std::pair<const CXmlNode*, POSITION>> path { { &document.m_Root, document.m_Root.m_Children.GetHeadPosition() } };
    while (!path.empty()) {
        POSITION& next = path.back().second;
        if (!next) {
            path.pop_back();
            continue;
        }
        const CXmlNode* node = static_cast<const CXmlNode*>(path.back().first->m_Children.GetNext(next));
        if (node->GetAttribute(u"current_page").CompareNoCase(u"true") == 0)
            return node->GetAttribute(u"url");
        path.emplace_back(node, node->m_Children.GetHeadPosition());
    }
    return {};
}
