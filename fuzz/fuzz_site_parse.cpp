// Parses any text as a site structure, compares the tree with the rules walked one character at a time and
// walks it the way the dialogs do; the same bytes also go through the UTF-8 and UTF-16 conversions.
#include "../tests/site/SiteWalkComparison.h"

#include "platform/Characters.h"
#include "platform/Unicode.h"
#include "site/XmlDocument.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool HasEdgeSpace(std::u16string_view text) { return !text.empty() && (IsWhiteSpace(text.front()) || IsWhiteSpace(text.back())); }

// Every element: a name without a space, trimmed attribute text and content, the right parent, readable attributes.
void CheckElement(CXmlNode& node)
{
    Require(node.m_strName.Find(u' ') < 0);
    Require(!HasEdgeSpace(node.m_strAttributes.View()) && !HasEdgeSpace(node.m_strContent.View()));
    // The root also holds the attributes of nameless tags before the one that named it.
    if (node.m_strAttributes.IsEmpty() && node.m_pParent)
        Require(node.m_Attributes.IsEmpty());
    CString key;
    CString value;
    for (POSITION pos = node.m_Attributes.GetStartPosition(); pos;) {
        node.m_Attributes.GetNextAssoc(pos, key, value);
        Require(node.GetAttribute(key) == value);
        Require(value.Find(u'"') < 0);
    }
    node.GetAttribute(u"name");
    node.GetAttribute(u"url");
}

// The bytes as UTF-8 and as UTF-16 units: what is decoded encodes back to itself, a text without
// replacement characters is the input byte for byte, and any units encode to UTF-8 that decodes cleanly.
void CheckConversions(std::string_view bytes)
{
    const CString text = Utf8ToUtf16(bytes);
    const std::string encoded = Utf16ToUtf8(text.View());
    Require(Utf8ToUtf16(encoded) == text);
    if (text.Find(char16_t(0xFFFD)) < 0)
        Require(encoded == bytes);

    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i])
            | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    const std::string fromUnits = Utf16ToUtf8(units);
    const CString decoded = Utf8ToUtf16(fromUnits);
    Require(Utf16ToUtf8(decoded.View()) == fromUnits);
    // Only lone surrogates change, each into one U+FFFD.
    const auto high = [](char16_t u) { return u >= 0xD800 && u <= 0xDBFF; };
    const auto low = [](char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
    Require(decoded.GetLength() == static_cast<int>(units.size()));
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        const bool lone = (high(u) && !(i + 1 < units.size() && low(units[i + 1])))
            || (low(u) && !(i > 0 && high(units[i - 1])));
        Require(decoded[static_cast<int>(i)] == (lone ? char16_t(0xFFFD) : u));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckConversions(bytes);
    const CString text = Utf8ToUtf16(bytes);
    CXmlDocument doc;
    doc.Parse(text);
    Require(doc.m_strSource == text.GetString());
    const std::string difference = reference::TreeDifference(doc, reference::Parse(text));
    if (!difference.empty()) {
        std::fprintf(stderr, "the tree differs from the rules' walk: %s\n", difference.c_str());
        std::abort();
    }

    CheckElement(doc.m_Root);
    Require(doc.m_Root.m_pParent == nullptr);
    std::vector<CXmlNode*> open { &doc.m_Root };
    CXmlNode* next = doc.m_Root.GetFirstChild();
    while (!open.empty()) {
        if (!next) {
            open.pop_back();
            if (!open.empty())
                next = open.back()->GetNextChild();
            continue;
        }
        Require(next->m_pParent == open.back());
        CheckElement(*next);
        open.push_back(next);
        next = next->GetFirstChild();
    }
    // A second parse replaces everything the first one built.
    doc.Parse(u"");
    Require(doc.m_Root.m_strName.IsEmpty() && doc.m_Root.GetFirstChild() == nullptr);
    return 0;
}
