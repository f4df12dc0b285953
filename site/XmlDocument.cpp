#include "XmlDocument.h"

CXmlNode::~CXmlNode() { DeleteChildren(); }

void CXmlNode::DeleteChildren()
{
    while (!m_Children.IsEmpty())
        delete static_cast<CXmlNode*>(m_Children.RemoveHead());
    m_posChild = nullptr;
}

CXmlNode* CXmlNode::GetFirstChild()
{
    m_posChild = m_Children.GetHeadPosition();
    return GetNextChild();
}

CXmlNode* CXmlNode::GetNextChild()
{
    if (!m_posChild)
        return nullptr;
    return static_cast<CXmlNode*>(m_Children.GetNext(m_posChild));
}

CString CXmlNode::GetAttribute(const char16_t* name) const
{
    CString value;
    m_Attributes.Lookup(name, value);
    return value;
}

// Not built yet: the parser arrives with the site-structure work.
int CXmlDocument::Parse(const char16_t* text)
{
    Reset();
    m_strSource = text;
    return 1;
}

void CXmlDocument::Reset()
{
    m_Root.DeleteChildren();
    m_Root.m_strName.Empty();
    m_Root.m_strAttributes.Empty();
    m_Root.m_strContent.Empty();
    m_pCurrent = &m_Root;
}

int CXmlDocument::ClassifyTag(const CString&, CString& content)
{
    content.Empty();
    return -1;
}
