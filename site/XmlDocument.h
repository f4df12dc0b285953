// The host's site structure (folders, pages, bookmarks) as a tree of element nodes.
#pragma once

#include "platform/MapStringToString.h"
#include "platform/ObList.h"
#include "platform/Object.h"
#include "platform/String.h"

#include "site/ParseBuffer.h"

#include <string_view>

// What ClassifyTag makes of a tag: a declaration, comment or processing instruction is skipped.
enum TagKind : int { kTagSkipped = -1, kTagStart = 0, kTagEnd = 1, kTagEmptyElement = 2 };

class CXmlNode : public CObject {
public:
    explicit CXmlNode(CXmlNode* parent = nullptr)
        : m_pParent(parent)
    {
    }
    // Deletes the whole sub-tree without recursion, since depth follows the input.
    ~CXmlNode() override;

    CXmlNode* GetFirstChild();
    CXmlNode* GetNextChild();
    CString GetAttribute(const char16_t* name) const;
    void DeleteChildren();

    CString m_strName;
    CString m_strAttributes;
    CObList m_Children;
    CMapStringToString m_Attributes;
    CXmlNode* m_pParent;
    POSITION m_posChild { nullptr };
    CString m_strContent;
};

class CXmlDocument {
public:
    CXmlDocument() = default;
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;
    virtual ~CXmlDocument() = default;

    int Parse(const char16_t* text);
    void Reset();
    // A TagKind, and the tag text without its brackets and end marks in content.
    int ClassifyTag(const CString& tag, CString& content);

    CString m_strSource;
    CXmlNode m_Root;
    CXmlNode* m_pCurrent { &m_Root };

private:
    // Acts on one classified tag: names the root, opens a child, or moves the cursor up.
    void OnTag(std::u16string_view tag, CParseBuffer& content);

    // Kept between calls, so that parsing again reuses their room.
    CParseBuffer m_TextBuffer;
    CParseBuffer m_TagContent;
};
