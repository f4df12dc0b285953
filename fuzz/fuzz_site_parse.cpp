// Parses any text as a site structure, then walks the whole tree the way the dialogs do.
#include "platform/Characters.h"
#include "platform/Unicode.h"
#include "site/XmlDocument.h"

#include <cstdlib>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool HasEdgeSpace(const CString& text)
{
    return !text.IsEmpty() && (IsWhiteSpace(text[0]) || IsWhiteSpace(text[text.GetLength() - 1]));
}

// Every element: a name without a space, trimmed attribute text and content, the right parent, readable attributes.
void CheckElement(CXmlNode& node)
{
    Require(node.m_strName.Find(u' ') < 0);
    Require(!HasEdgeSpace(node.m_strAttributes) && !HasEdgeSpace(node.m_strContent));
    if (node.m_strAttributes.IsEmpty())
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    const CString text = Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    CXmlDocument doc;
    doc.Parse(text);
    Require(doc.m_strSource == text.GetString());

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
