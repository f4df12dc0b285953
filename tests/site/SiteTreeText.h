// A one-line picture of a parsed site tree, so a test compares a whole tree with one typed out:
// name, then [key=value;...] sorted by key, then "content" when there is some, then {child,child}.
#pragma once

#include "platform/Unicode.h"
#include "site/XmlDocument.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using AttributeList = std::vector<std::pair<std::string, std::string>>;

// [key=value;...] sorted by key; nothing without attributes.
inline std::string AttributesPicture(AttributeList attributes)
{
    if (attributes.empty())
        return {};
    std::sort(attributes.begin(), attributes.end());
    std::string out = "[";
    for (size_t i = 0; i < attributes.size(); ++i)
        out += (i ? ";" : "") + attributes[i].first + "=" + attributes[i].second;
    return out + ']';
}

inline std::string ElementPicture(const CXmlNode& node)
{
    AttributeList attributes;
    CString key;
    CString value;
    for (POSITION pos = node.m_Attributes.GetStartPosition(); pos;) {
        node.m_Attributes.GetNextAssoc(pos, key, value);
        attributes.emplace_back(Utf16ToUtf8(key.View()), Utf16ToUtf8(value.View()));
    }
    std::string out = Utf16ToUtf8(node.m_strName.View()) + AttributesPicture(std::move(attributes));
    if (!node.m_strContent.IsEmpty())
        out += '"' + Utf16ToUtf8(node.m_strContent.View()) + '"';
    return out;
}

// Walks with the node's own child cursor, as the dialogs do, and an explicit stack.
inline std::string TreePicture(CXmlNode& root)
{
    std::string out = ElementPicture(root);
    std::vector<CXmlNode*> open;
    CXmlNode* child = root.GetFirstChild();
    if (child) {
        out += '{';
        open.push_back(&root);
    }
    while (!open.empty()) {
        if (!child) {
            out += '}';
            open.pop_back();
            if (!open.empty())
                child = open.back()->GetNextChild();
            if (child)
                out += ',';
            continue;
        }
        out += ElementPicture(*child);
        if (CXmlNode* first = child->GetFirstChild()) {
            out += '{';
            open.push_back(child);
            child = first;
            continue;
        }
        child = open.back()->GetNextChild();
        if (child)
            out += ',';
    }
    return out;
}
