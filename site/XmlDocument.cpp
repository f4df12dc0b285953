#include "XmlDocument.h"

#include "platform/Characters.h"
#include "platform/Poison.h"
#include "platform/Units.h"

#include <new>

namespace {

// TrimWhiteSpace, with the white space between tags skipped eight units at a time.
std::u16string_view Trimmed(std::u16string_view text)
{
    const char16_t* first = SkipWhiteSpaceUnits(text.data(), text.data() + text.size());
    const char16_t* last = text.data() + text.size();
    while (last > first && IsWhiteSpace(last[-1]))
        --last;
    return std::u16string_view(first, last - first);
}

// Any character but these is copied into the tag content in runs.
bool IsTagMark(char16_t ch) { return ch == u'<' || ch == u'>' || ch == u'/'; }

// The tag content is the tag text without its brackets; the character after "<" and the pair "/>" say the kind.
TagKind ClassifyTagText(std::u16string_view tag, CParseBuffer& content)
{
    content.Clear();
    if (tag.empty())
        return TagKind::Skipped;
    const char16_t* p = tag.data();
    const char16_t* const end = p + tag.size();
    char16_t previous = u'0';
    TagKind kind = TagKind::Start;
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
                return TagKind::Skipped;
            if (ch == u'/')
                kind = TagKind::End;
            else if (ch != u'<' && ch != u'>')
                content.Append(&ch, 1);
        } else if (previous == u'/' && ch == u'>') {
            content.DropLast();
            kind = TagKind::EmptyElement;
        } else if (ch != u'<' && ch != u'>') {
            content.Append(&ch, 1);
        }
        previous = ch;
    }
    return kind;
}

// A tag from "<" to the first ">" with no other "<" inside: the walk above reduces to looking at the
// character after "<" and the one before ">", and the content is a piece of the tag itself.
TagKind ClassifySimpleTag(std::u16string_view tag, std::u16string_view& content)
{
    const size_t inner = tag.size() - 2;
    if (inner == 0) {
        content = {};
        return TagKind::Start;
    }
    const char16_t first = tag[1];
    if (first == u'!' || first == u'?')
        return TagKind::Skipped;
    size_t begin = first == u'/' ? 2 : 1;
    size_t end = tag.size() - 1;
    TagKind kind = first == u'/' ? TagKind::End : TagKind::Start;
    if (tag[end - 1] == u'/') {
        kind = TagKind::EmptyElement;
        // The "/" before ">" is dropped from the content unless it is the one after "<", which never got in.
        if (end - 1 >= begin)
            --end;
    }
    content = begin < end ? tag.substr(begin, end - begin) : std::u16string_view();
    return kind;
}

} // namespace

// Descends to a leaf, takes it apart and climbs back: each detached child keeps the way back in its parent
// pointer, so any depth is taken apart without recursion and without memory of its own. The room of the
// nodes stays with the document until it parses again or goes.
void CXmlNode::DeleteChildren()
{
    m_posChild = nullptr;
    CXmlNode* node = this;
    for (;;) {
        if (!node->m_Children.IsEmpty()) {
            CXmlNode* child = node->m_Children.RemoveHead();
            child->m_pParent = node;
            node = child;
            continue;
        }
        if (node == this)
            return;
        CXmlNode* parent = node->m_pParent;
        node->~CXmlNode();
        PoisonMemory(node, sizeof(CXmlNode));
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
    return m_Children.GetNext(m_posChild);
}

CString CXmlNode::GetAttribute(const char16_t* name) const { return CString(AttributeView(name ? name : u"")); }

CXmlDocument::~CXmlDocument() { m_Root.DeleteChildren(); }

// Only a space (not a tab or line break) separates the element name from its attributes.
void CXmlDocument::NameElement(CXmlNode& node, std::u16string_view content)
{
    // The root may hold attributes of nameless tags, which keep the text they were read from.
    node.m_Attributes.KeepText(m_KeptAttributeText);
    const size_t space = FindUnit(content.data(), content.data() + content.size(), u' ') - content.data();
    if (space == content.size()) {
        m_Strings.Assign(node.m_strName, content);
        node.m_strAttributes.Empty();
        return;
    }
    m_Strings.Assign(node.m_strName, content.substr(0, space));
    const std::u16string_view attributes = Trimmed(content.substr(space + 1));
    node.m_strAttributes.Assign(m_strSource, attributes, m_Strings);
    node.m_Attributes.Add(node.m_strAttributes, m_Pairs, m_Nodes, m_KeptAttributeText);
}

void CXmlDocument::SetContent(std::u16string_view text)
{
    text = Trimmed(text);
    if (text.empty())
        m_pCurrent->m_strContent.Empty();
    else
        m_Strings.Assign(m_pCurrent->m_strContent, text);
}

// Walks the text once: text runs collect up to the next "<" or ">", a tag runs from "<" to the next ">".
int CXmlDocument::Parse(const char16_t* text)
{
    Reset();
    m_strSource = text;
    const char16_t* p = m_strSource.GetString();
    const char16_t* const end = p + m_strSource.GetLength();

    CParseBuffer& textBuffer = m_TextBuffer;
    textBuffer.Clear();
    // Text split by a stray ">" is gathered here; an unbroken run is read in place.
    const char16_t* textStart = p;
    while (p < end) {
        const char16_t* mark = FindEitherUnit(p, end, u'<', u'>');
        if (mark == end)
            break;
        if (*mark == u'>') {
            // A ">" outside a tag is a tag of its own; the text around it keeps collecting.
            textBuffer.Append(textStart, mark - textStart);
            OnTag(std::u16string_view(mark, 1));
            p = textStart = mark + 1;
            continue;
        }
        std::u16string_view run(textStart, mark - textStart);
        if (!textBuffer.IsEmpty()) {
            textBuffer.Append(run.data(), run.size());
            run = textBuffer.View();
        }
        SetContent(run);
        textBuffer.Clear();

        const char16_t* close = FindUnit(mark + 1, end, u'>');
        const bool nestedOpen = FindUnit(mark + 1, close, u'<') != close;
        if (close == end) {
            if (nestedOpen)
                m_pCurrent->m_strContent.Empty();
            break;
        }
        const std::u16string_view tag(mark, close - mark + 1);
        if (nestedOpen) {
            // Each further "<" inside the tag hands the current element the empty text collected since the first.
            m_pCurrent->m_strContent.Empty();
            OnTag(tag);
        } else {
            std::u16string_view content;
            const TagKind kind = ClassifySimpleTag(tag, content);
            OnClassifiedTag(kind, content);
        }
        p = textStart = close + 1;
    }
    // Room the previous tree had and this one did not need goes back.
    m_Nodes.ReleaseUnused();
    m_Strings.ReleaseSpare();
    return 1;
}

void CXmlDocument::OnTag(std::u16string_view tag)
{
    const TagKind kind = ClassifyTagText(tag, m_TagContent);
    OnClassifiedTag(kind, m_TagContent.View());
}

void CXmlDocument::OnClassifiedTag(TagKind kind, std::u16string_view content)
{
    if (kind == TagKind::Skipped)
        return;
    if (kind != TagKind::End) {
        if (m_Root.m_strName.IsEmpty()) {
            // Nameless tags before it add their attributes to the root's too.
            NameElement(m_Root, content);
        } else {
            CXmlNode* node = new (m_Nodes.Allocate(sizeof(CXmlNode), alignof(CXmlNode))) CXmlNode(m_pCurrent);
            NameElement(*node, content);
            m_pCurrent->m_Children.InsertAfter(m_pLastChild, node);
            m_pCurrent = node;
            m_pLastChild = nullptr;
        }
    }
    if (kind != TagKind::Start && m_pCurrent->m_pParent) {
        m_pLastChild = m_pCurrent;
        m_pCurrent = m_pCurrent->m_pParent;
    }
}

void CXmlDocument::Reset()
{
    m_Root.DeleteChildren();
    m_Nodes.Rewind();
    m_Root.m_strName.Empty();
    m_Root.m_strAttributes.Empty();
    m_Root.m_strContent.Empty();
    // Not read by anyone, but a new text must not inherit the previous root's attributes.
    m_Root.m_Attributes.RemoveAll();
    m_KeptAttributeText.Empty();
    m_pCurrent = &m_Root;
    m_pLastChild = nullptr;
}

int CXmlDocument::ClassifyTag(const CString& tag, CString& content)
{
    const TagKind kind = ClassifyTagText(tag.View(), m_TagContent);
    content = CString(m_TagContent.View());
    return static_cast<int>(kind);
}
