// The host's site structure (folders, pages, bookmarks) as a tree of element nodes.
#pragma once

#include "platform/BlockArena.h"
#include "platform/ObList.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "platform/StringArena.h"

#include "site/ParseBuffer.h"
#include "site/XmlAttributes.h"
#include "site/XmlText.h"

#include <string_view>
#include <vector>

class CXmlNode;

// An element's children in document order, linked through the children themselves, walked by POSITION as a
// CObList is. The nodes belong to their document.
class CXmlChildList {
public:
    inline int GetCount() const;
    bool IsEmpty() const { return !m_pHead; }
    POSITION GetHeadPosition() const { return reinterpret_cast<POSITION>(m_pHead); }
    inline CXmlNode* GetNext(POSITION& position) const;
    // After previous, or first when previous is null.
    inline void InsertAfter(CXmlNode* previous, CXmlNode* node);
    inline CXmlNode* RemoveHead();

private:
    CXmlNode* m_pHead { nullptr };
};

// What ClassifyTag makes of a tag: a declaration, comment or processing instruction is skipped.
enum class TagKind : int { Skipped = -1, Start = 0, End = 1, EmptyElement = 2 };

class CXmlNode : public CObject {
public:
    explicit CXmlNode(CXmlNode* parent = nullptr)
        : m_pParent(parent)
    {
    }
    // The children belong to the document, which takes them apart.
    ~CXmlNode() override = default;

    CXmlNode* GetFirstChild();
    CXmlNode* GetNextChild();
    CString GetAttribute(const char16_t* name) const;
    // The same value without making a string, for walks that only read it: valid while the document stays
    // as it is; empty when the element has no such attribute.
    std::u16string_view AttributeView(std::u16string_view name) const
    {
        std::u16string_view value;
        return m_Attributes.Find(name, value) ? value : std::u16string_view();
    }
    // Destroys the whole sub-tree without recursion, since depth follows the input.
    void DeleteChildren();

    CString m_strName;
    // A piece of the document's m_strSource, as the attributes' places are.
    CXmlText m_strAttributes;
    CXmlChildList m_Children;
    CXmlAttributes m_Attributes;
    CXmlNode* m_pParent;
    POSITION m_posChild { nullptr };
    CString m_strContent;

private:
    friend class CXmlChildList;
    CXmlNode* m_pNextSibling { nullptr };
};

int CXmlChildList::GetCount() const
{
    int count = 0;
    for (const CXmlNode* node = m_pHead; node; node = node->m_pNextSibling)
        ++count;
    return count;
}

CXmlNode* CXmlChildList::GetNext(POSITION& position) const
{
    CXmlNode* node = reinterpret_cast<CXmlNode*>(position);
    position = reinterpret_cast<POSITION>(node->m_pNextSibling);
    return node;
}

void CXmlChildList::InsertAfter(CXmlNode* previous, CXmlNode* node)
{
    CXmlNode*& link = previous ? previous->m_pNextSibling : m_pHead;
    node->m_pNextSibling = link;
    link = node;
}

CXmlNode* CXmlChildList::RemoveHead()
{
    CXmlNode* node = m_pHead;
    m_pHead = node->m_pNextSibling;
    node->m_pNextSibling = nullptr;
    return node;
}

class CXmlDocument {
    // The room of the nodes below the root and of every string of the tree.
    CBlockArena m_Nodes;
    CStringArena m_Strings;

public:
    CXmlDocument() = default;
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;
    virtual ~CXmlDocument();

    int Parse(const char16_t* text);
    void Reset();
    // A TagKind as its number, and the tag text without its brackets and end marks in content.
    int ClassifyTag(const CString& tag, CString& content);

    CString m_strSource;
    CXmlNode m_Root;
    CXmlNode* m_pCurrent { &m_Root };

private:
    // Acts on one tag: names the root, opens a child, or moves the cursor up.
    void OnTag(std::u16string_view tag);
    void OnClassifiedTag(TagKind kind, std::u16string_view content);
    void NameElement(CXmlNode& node, std::u16string_view content);
    void SetContent(std::u16string_view text);

    // The last child of m_pCurrent so far, where the next child goes.
    CXmlNode* m_pLastChild { nullptr };
    // The root's earlier attribute texts, which nameless tags before it gave attributes: only the root gets
    // attributes more than once.
    CXmlText m_KeptAttributeText;
    // Kept between calls, so that parsing again reuses their room.
    CParseBuffer m_TextBuffer;
    CParseBuffer m_TagContent;
    std::vector<CXmlAttributes::Pair> m_Pairs;
};
