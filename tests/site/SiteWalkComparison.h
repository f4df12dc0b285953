// Compares the parser's tree with the reference walk's, element by element in document order.
#pragma once

#include "SiteWalkReference.h"

#include "platform/Unicode.h"
#include "site/XmlDocument.h"

#include <string>
#include <utility>
#include <vector>

namespace reference {

inline std::string Quoted(std::u16string_view text) { return '"' + Utf16ToUtf8(text) + '"'; }

// Empty when the element and the reference node agree; otherwise what differs.
inline std::string ElementDifference(const CXmlNode& node, const Node& expected)
{
    if (node.m_strName.View() != expected.name)
        return "name " + Quoted(node.m_strName.View()) + " instead of " + Quoted(expected.name);
    if (node.m_strAttributes.View() != expected.attributeText)
        return "attribute text " + Quoted(node.m_strAttributes.View()) + " instead of " + Quoted(expected.attributeText);
    if (node.m_strContent.View() != expected.content)
        return "content " + Quoted(node.m_strContent.View()) + " instead of " + Quoted(expected.content);
    std::map<std::u16string, std::u16string> attributes;
    CString key;
    CString value;
    int pairs = 0;
    for (POSITION pos = node.m_Attributes.GetStartPosition(); pos; ++pairs) {
        node.m_Attributes.GetNextAssoc(pos, key, value);
        attributes[std::u16string(key.View())] = std::u16string(value.View());
    }
    if (attributes != expected.attributes || pairs != static_cast<int>(expected.attributes.size())
        || node.m_Attributes.GetCount() != pairs) {
        std::string out = "attributes differ; expected";
        for (const auto& [name, text] : expected.attributes)
            out += ' ' + Quoted(name) + '=' + Quoted(text);
        return out;
    }
    for (const auto& [name, text] : expected.attributes) {
        if (node.GetAttribute(std::u16string(name).c_str()).View() != text)
            return "GetAttribute(" + Quoted(name) + ") differs";
        if (node.AttributeView(name) != text)
            return "AttributeView(" + Quoted(name) + ") differs";
    }
    return {};
}

// Empty when both trees agree; otherwise the path of the first element that differs and how.
inline std::string TreeDifference(const CXmlDocument& doc, const Tree& tree)
{
    struct Open {
        const CXmlNode* node;
        size_t expected;
        std::string path;
    };
    std::vector<Open> work { { &doc.m_Root, 0, "root" } };
    while (!work.empty()) {
        Open open = std::move(work.back());
        work.pop_back();
        const Node& expected = tree.nodes[open.expected];
        std::string difference = ElementDifference(*open.node, expected);
        if (difference.empty() && open.node->m_Children.GetCount() != static_cast<int>(expected.children.size()))
            difference = std::to_string(open.node->m_Children.GetCount()) + " children instead of "
                + std::to_string(expected.children.size());
        if (!difference.empty())
            return open.path + ": " + difference;
        std::vector<Open> children;
        size_t i = 0;
        for (POSITION pos = open.node->m_Children.GetHeadPosition(); pos; ++i) {
            const CXmlNode* child = open.node->m_Children.GetNext(pos);
            if (child->m_pParent != open.node)
                return open.path + "/" + std::to_string(i) + ": wrong parent";
            children.push_back({ child, expected.children[i], open.path + "/" + std::to_string(i) });
        }
        work.insert(work.end(), std::make_move_iterator(children.rbegin()), std::make_move_iterator(children.rend()));
    }
    return {};
}

// Parses the text with both and returns the first difference, or nothing.
inline std::string ParseDifference(CXmlDocument& doc, const char16_t* text)
{
    doc.Parse(text);
    return TreeDifference(doc, Parse(text));
}

} // namespace reference
