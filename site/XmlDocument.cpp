#include "XmlDocument.h"

#include "platform/Characters.h"

#include <vector>

namespace {

// Any character but these is copied into the tag content in runs.
bool IsTagMark(char16_t ch) { return ch == u'<' || ch == u'>' || ch == u'/'; }

// The tag content is the tag text without its brackets; the character after "<" and the pair "/>" say the kind.
int ClassifyTagText(std::u16string_view tag, CParseBuffer& content)
{
    content.Clear();
    if (tag.empty())
        return kTagSkipped;
    const char16_t* p = tag.data();
    const char16_t* const end = p + tag.size();
    char16_t previous = u'0';
    int kind = kTagStart;
    while (p < end) {
        if (previous != u'<' && previous != u'/') {
            const char16_t* run = p;
            while (p < end && !IsTagMark(*p))
                ++p;
            if (p > run) {
                content.Append(run, p - run);
                previous = p[-1];
                continue;
            }
        }
        const char16_t ch = *p++;
        if (previous == u'<') {
            if (ch == u'!' || ch == u'?')
                return kTagSkipped;
            if (ch == u'/')
                kind = kTagEnd;
            else if (ch != u'<' && ch != u'>')
                content.Append(&ch, 1);
        } else if (previous == u'/' && ch == u'>') {
            content.DropLast();
            kind = kTagEmptyElement;
        } else if (ch != u'<' && ch != u'>') {
            content.Append(&ch, 1);
        }
        previous = ch;
    }
    return kind;
}

// Name="value" pairs: a name runs to the next "=", a value sits between the next two double quotes.
void ReadAttributes(std::u16string_view text, CMapStringToString& attributes)
{
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t equals = text.find(u'=', pos);
        if (equals == std::u16string_view::npos)
            return;
        const std::u16string_view name = TrimWhiteSpace(text.substr(pos, equals - pos));
        const size_t open = text.find(u'"', equals + 1);
        if (open == std::u16string_view::npos) {
            attributes.SetAt(name, std::u16string_view());
            return;
        }
        const size_t close = text.find(u'"', open + 1);
        std::u16string_view value = text.substr(open + 1, close == std::u16string_view::npos ? text.npos : close - open - 1);
        while (!value.empty() && value.front() == u'"')
            value.remove_prefix(1);
        while (!value.empty() && value.back() == u'"')
            value.remove_suffix(1);
        attributes.SetAt(name, value);
        if (close == std::u16string_view::npos)
            return;
        pos = close + 1;
    }
}

// Only a space (not a tab or line break) separates the element name from its attributes.
void NameElement(CXmlNode& node, std::u16string_view content)
{
    const size_t space = content.find(u' ');
    if (space == std::u16string_view::npos) {
        node.m_strName = CString(content);
        node.m_strAttributes.Empty();
        return;
    }
    node.m_strName = CString(content.substr(0, space));
    const std::u16string_view attributes = TrimWhiteSpace(content.substr(space + 1));
    node.m_strAttributes = CString(attributes);
    ReadAttributes(attributes, node.m_Attributes);
}

} // namespace

CXmlNode::~CXmlNode() { DeleteChildren(); }

// Descends to a leaf, deletes it and climbs back: each detached child keeps the way back in its parent
// pointer, so any depth is taken apart without recursion and without memory of its own.
void CXmlNode::DeleteChildren()
{
    m_posChild = nullptr;
    CXmlNode* node = this;
    for (;;) {
        if (!node->m_Children.IsEmpty()) {
            CXmlNode* child = static_cast<CXmlNode*>(node->m_Children.RemoveHead());
            child->m_pParent = node;
            node = child;
            continue;
        }
        if (node == this)
            return;
        CXmlNode* parent = node->m_pParent;
        delete node;
        node = parent;
    }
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

// Walks the text once: text runs collect up to the next "<" or ">", a tag runs from "<" to the next ">".
int CXmlDocument::Parse(const char16_t* text)
{
    Reset();
    m_strSource = text;
    const char16_t* p = m_strSource.GetString();
    const char16_t* const end = p + m_strSource.GetLength();
    if (p == end)
        return 1;

    CParseBuffer& textBuffer = m_TextBuffer;
    CParseBuffer& content = m_TagContent;
    textBuffer.Clear();
    // Text split by a stray ">" is gathered here; an unbroken run is read in place.
    const char16_t* textStart = p;
    while (p < end) {
        const char16_t* mark = p;
        while (mark < end && *mark != u'<' && *mark != u'>')
            ++mark;
        if (mark == end)
            break;
        if (*mark == u'>') {
            // A ">" outside a tag is a tag of its own; the text around it keeps collecting.
            textBuffer.Append(textStart, mark - textStart);
            OnTag(std::u16string_view(mark, 1), content);
            p = textStart = mark + 1;
            continue;
        }
        std::u16string_view run(textStart, mark - textStart);
        if (!textBuffer.IsEmpty()) {
            textBuffer.Append(run.data(), run.size());
            run = textBuffer.View();
        }
        m_pCurrent->m_strContent = CString(TrimWhiteSpace(run));
        textBuffer.Clear();

        const char16_t* close = mark + 1;
        bool nestedOpen = false;
        while (close < end && *close != u'>') {
            nestedOpen |= *close == u'<';
            ++close;
        }
        // Each further "<" inside the tag hands the current element the empty text collected since the first.
        if (nestedOpen)
            m_pCurrent->m_strContent.Empty();
        if (close == end)
            return 1;
        OnTag(std::u16string_view(mark, close - mark + 1), content);
        p = textStart = close + 1;
    }
    return 1;
}

void CXmlDocument::OnTag(std::u16string_view tag, CParseBuffer& content)
{
    const int kind = ClassifyTagText(tag, content);
    if (kind == kTagSkipped)
        return;
    if (kind != kTagEnd) {
        if (m_Root.m_strName.IsEmpty()) {
            // A nameless tag may have given the root attributes; the tag that names it gives all of them.
            m_Root.m_Attributes.RemoveAll();
            NameElement(m_Root, content.View());
        } else {
            CXmlNode* node = new CXmlNode(m_pCurrent);
            NameElement(*node, content.View());
            m_pCurrent->m_Children.AddTail(node);
            m_pCurrent = node;
        }
    }
    if (kind != kTagStart && m_pCurrent->m_pParent)
        m_pCurrent = m_pCurrent->m_pParent;
}

void CXmlDocument::Reset()
{
    m_Root.DeleteChildren();
    m_Root.m_strName.Empty();
    m_Root.m_strAttributes.Empty();
    m_Root.m_strContent.Empty();
    // Not read by anyone, but a new text must not inherit the previous root's attributes.
    m_Root.m_Attributes.RemoveAll();
    m_pCurrent = &m_Root;
}

int CXmlDocument::ClassifyTag(const CString& tag, CString& content)
{
    const int kind = ClassifyTagText(tag.View(), m_TagContent);
    content = CString(m_TagContent.View());
    return kind;
}
