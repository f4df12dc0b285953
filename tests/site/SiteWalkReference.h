// The site parser's rules followed word for word, one character at a time, with plain strings: slow and
// obviously right, so the fast parser is compared with it on any text. Nodes live in one array and name
// their children by index, so that no depth of input recurses.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace reference {

struct Node {
    std::u16string name;
    std::u16string attributeText;
    std::map<std::u16string, std::u16string> attributes;
    std::u16string content;
    size_t parent { 0 };
    std::vector<size_t> children;
};

// nodes[0] is the root; its parent is itself.
struct Tree {
    std::vector<Node> nodes { 1 };
};

inline bool IsSpace(char16_t ch) { return ch == u' ' || (ch >= u'\t' && ch <= u'\r'); }

inline std::u16string Trim(const std::u16string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsSpace(text[first]))
        ++first;
    while (last > first && IsSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

enum Kind { kSkipped = -1, kStart = 0, kEnd = 1, kEmpty = 2 };

inline int Classify(const std::u16string& tag, std::u16string& content)
{
    content.clear();
    if (tag.empty())
        return kSkipped;
    char16_t previous = u'0';
    int kind = kStart;
    for (char16_t ch : tag) {
        if (previous == u'<') {
            if (ch == u'!' || ch == u'?')
                return kSkipped;
            if (ch == u'/')
                kind = kEnd;
            else if (ch != u'<' && ch != u'>')
                content += ch;
        } else if (previous == u'/' && ch == u'>') {
            if (!content.empty())
                content.pop_back();
            kind = kEmpty;
        } else if (ch != u'<' && ch != u'>') {
            content += ch;
        }
        previous = ch;
    }
    return kind;
}

// Pairs name="value" into the node's map, a later value replacing an earlier one of the same name.
inline void ReadAttributes(const std::u16string& text, std::map<std::u16string, std::u16string>& attributes)
{
    size_t at = 0;
    while (at < text.size()) {
        const size_t equals = text.find(u'=', at);
        if (equals == std::u16string::npos)
            return;
        const std::u16string name = Trim(text.substr(at, equals - at));
        const size_t open = text.find(u'"', equals + 1);
        std::u16string value;
        bool closed = false;
        size_t next = text.size();
        if (open != std::u16string::npos) {
            const size_t close = text.find(u'"', open + 1);
            closed = close != std::u16string::npos;
            value = text.substr(open + 1, closed ? close - open - 1 : std::u16string::npos);
            next = closed ? close + 1 : text.size();
        }
        while (!value.empty() && value.front() == u'"')
            value.erase(0, 1);
        while (!value.empty() && value.back() == u'"')
            value.pop_back();
        attributes[name] = value;
        if (!closed)
            return;
        at = next;
    }
}

inline void SetNameAndAttributes(Node& node, const std::u16string& content)
{
    const size_t space = content.find(u' ');
    if (space == std::u16string::npos) {
        node.name = content;
        node.attributeText.clear();
        return;
    }
    node.name = content.substr(0, space);
    node.attributeText = Trim(content.substr(space + 1));
    ReadAttributes(node.attributeText, node.attributes);
}

// The text up to its terminator, as the host hands it.
inline Tree Parse(const char16_t* text)
{
    Tree tree;
    std::vector<Node>& nodes = tree.nodes;
    size_t current = 0;
    std::u16string tagBuffer;
    std::u16string textBuffer;
    std::u16string content;
    bool inTag = false;
    for (const char16_t* p = text; *p; ++p) {
        const char16_t ch = *p;
        if (ch == u'<') {
            tagBuffer += ch;
            nodes[current].content = Trim(textBuffer);
            textBuffer.clear();
            inTag = true;
        } else if (ch == u'>') {
            tagBuffer += ch;
            const int kind = Classify(tagBuffer, content);
            tagBuffer.clear();
            if (kind == kStart || kind == kEmpty) {
                if (nodes[0].name.empty()) {
                    SetNameAndAttributes(nodes[0], content);
                } else {
                    Node node;
                    node.parent = current;
                    SetNameAndAttributes(node, content);
                    nodes.push_back(std::move(node));
                    nodes[current].children.push_back(nodes.size() - 1);
                    current = nodes.size() - 1;
                }
            }
            if ((kind == kEnd || kind == kEmpty) && current != 0)
                current = nodes[current].parent;
            inTag = false;
        } else if (inTag) {
            tagBuffer += ch;
        } else {
            textBuffer += ch;
        }
    }
    return tree;
}

} // namespace reference
