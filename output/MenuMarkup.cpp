#include "output/MenuMarkup.h"

#include "model/MenuItem.h"
#include "output/Escaping.h"
#include "output/PublishFolders.h"

#include <vector>

namespace {

// Compared as texts up to their terminator: only a link whose eighth unit ends it can equal "http://".
bool IsFolderLabel(const CString& url)
{
    const int length = url.GetLength();
    return length == 0 || (length >= 7 && (length == 7 || url[7] == 0) && url.CompareNoCase(u"http://") == 0);
}

// A link to a local file points into the published site: "./", the publish sub-folder, the file name.
CString PublishedLink(CStringArray& publishFolders, const CString& url)
{
    const int pos = url.Find(u"file://");
    if (pos < 0)
        return url;
    const int last = url.ReverseFind(u'\\');
    if (last < 0 || last + 1 <= pos)
        return url;
    const CString prefix = url.Mid(pos, last + 1 - pos);
    CString replacement(u"./");
    const CString sub = PublishSubFolder(publishFolders, url);
    if (!sub.IsEmpty())
        replacement += sub + u"/";
    CString link = url;
    link.Replace(prefix, replacement);
    return link;
}

// Links and targets come from a project file: a quote in them must not end the attribute, and an
// ampersand must not start a character reference, so the browser reads exactly the stored text. The
// value ends at a terminator, as a text does.
const char16_t* FindAttributeMark(const char16_t* p, const char16_t* end) { return FindAnyOfUnits(p, end, u'"', u'&', 0); }

void WriteAttributeValue(CTextWriter& sink, const CString& value)
{
    const char16_t* p = value.GetString();
    const char16_t* const end = p + value.GetLength();
    for (const char16_t* mark = FindAttributeMark(p, end); mark != end; mark = FindAttributeMark(p, end)) {
        sink.Units(p, mark - p);
        if (*mark == 0)
            return;
        if (*mark == u'"')
            sink.Literal(u"&quot;");
        else
            sink.Literal(u"&amp;");
        p = mark + 1;
    }
    sink.Units(p, end - p);
}

// The most units a value can take as written: every unit a "&quot;"; and a text: every unit a reference
// "&#65535;" (a surrogate pair's reference takes at most ten for the two).
constexpr size_t kMostPerValueUnit = 6;
constexpr size_t kMostPerTextUnit = 8;

// The fixed pieces of an item's markup.
constexpr char16_t kFolderStart[] = u"<li><a href=\"#\" class=\"treemenu_folder\">&nbsp;</a>";
constexpr char16_t kLinkStart[] = u"<li><span class=\"treemenu_item\">&nbsp;</span> <a href=\"";
constexpr char16_t kTarget[] = u"\" target=\"";
constexpr char16_t kDefaultTarget[] = u"_self";
constexpr char16_t kLinkText[] = u"\">";
constexpr char16_t kFolderEnd[] = u"\r\n";
constexpr char16_t kLinkEnd[] = u"</a>\r\n";
constexpr char16_t kExpandedList[] = u"<ul class=\"treemenu_expanded\">\r\n";
constexpr char16_t kList[] = u"<ul>\r\n";
constexpr char16_t kItemEnd[] = u"</li>\r\n";
constexpr char16_t kListAndItemEnd[] = u"</ul>\r\n</li>\r\n";
constexpr char16_t kMenuStart[] = u"<ul id=\"$ID$\">\r\n";
constexpr char16_t kMenuEnd[] = u"</ul>\r\n";

// Each item and its whole sub-tree in pre-order, with an explicit stack: the nesting depth comes from the
// project file. An item is visited as it starts and closed after its sub-items.
template <typename Visit, typename Close>
void WalkMarkup(const CMenuItem& item, Visit visit, Close close)
{
    struct Frame {
        const CMenuItem* item;
        size_t next;
    };
    constexpr size_t kAhead = 4;
    std::vector<Frame> open;
    visit(item);
    open.push_back({ &item, 0 });
    while (!open.empty()) {
        Frame& frame = open.back();
        const CMenuItemArray& children = frame.item->m_SubItems;
        if (frame.next < children.size()) {
            if (frame.next + kAhead < children.size())
                PrefetchTexts(children[frame.next + kAhead]);
            const CMenuItem& child = children[frame.next++];
            for (size_t i = 0; i < kAhead && i < child.m_SubItems.size(); ++i)
                PrefetchTexts(child.m_SubItems[i]);
            visit(child);
            open.push_back({ &child, 0 });
            continue;
        }
        close(*frame.item);
        open.pop_back();
    }
}

constexpr size_t kMostListStart = LiteralUnits(kExpandedList) > LiteralUnits(kList) ? LiteralUnits(kExpandedList) : LiteralUnits(kList);
constexpr size_t kMostItemEnd = LiteralUnits(kListAndItemEnd) > LiteralUnits(kItemEnd) ? LiteralUnits(kListAndItemEnd) : LiteralUnits(kItemEnd);

// The markup in one pass: each item asks for room for the most its line can take, and its texts are read as
// they are written.
class CMenuMarkupWriter {
public:
    CMenuMarkupWriter(CStringArray& publishFolders, CString& text)
        : m_PublishFolders(publishFolders)
        , m_Out(text)
    {
    }

    template <size_t N>
    void Literal(const char16_t (&text)[N])
    {
        CTextWriter sink = m_Out.Room(N - 1);
        sink.Literal(text);
        m_Out.Wrote(sink);
    }

    void Write(const CMenuItem& item)
    {
        WalkMarkup(item, [&](const CMenuItem& each) { WriteStart(each); },
            [&](const CMenuItem& each) {
                CTextWriter sink = m_Out.Room(kMostItemEnd);
                if (each.m_SubItems.empty())
                    sink.Literal(kItemEnd);
                else
                    sink.Literal(kListAndItemEnd);
                m_Out.Wrote(sink);
            });
    }

    void Finish() { m_Out.Finish(); }

    // Room for the markup as long as its pieces and texts without their escapes, and a quarter more, taken at
    // once: the lengths cost a look at each string, as much as the moves of a text whose room grows with the
    // writing would, but only a menu whose escapes take more than that quarter moves at all.
    void Expect(const CMenuItemArray& items)
    {
        size_t units = LiteralUnits(kMenuStart) + LiteralUnits(kMenuEnd);
        for (const CMenuItem& item : items)
            WalkMarkup(item, [&](const CMenuItem& each) { units += PlainUnits(each); }, [&](const CMenuItem&) { units += kMostItemEnd; });
        m_Out.Expect(units + units / 4);
    }

private:
    // About the units of an item's start as a link with no escapes.
    static size_t PlainUnits(const CMenuItem& item)
    {
        return LiteralUnits(kLinkStart) + LiteralUnits(kTarget) + LiteralUnits(kDefaultTarget) + LiteralUnits(kLinkText)
            + LiteralUnits(kLinkEnd) + kMostListStart
            + static_cast<size_t>(item.m_strURL.GetLength()) + static_cast<size_t>(item.m_strTarget.GetLength())
            + static_cast<size_t>(item.m_strText.GetLength());
    }

    // The item's own line, and the opening of its nested list when it has children.
    void WriteStart(const CMenuItem& item)
    {
        const CString& text = item.m_strText;
        const size_t textUnits = kMostPerTextUnit * static_cast<size_t>(text.GetLength());
        if (IsFolderLabel(item.m_strURL)) {
            CTextWriter sink = m_Out.Room(LiteralUnits(kFolderStart) + textUnits + LiteralUnits(kFolderEnd) + kMostListStart);
            sink.Literal(kFolderStart);
            WriteEscapedText(sink, text.GetString(), text.GetLength(), 0, Spaces::NonBreaking);
            sink.Literal(kFolderEnd);
            WriteListStart(sink, item);
            m_Out.Wrote(sink);
            return;
        }
        // A local file's link points into the published site.
        CString published;
        const bool fileLink = item.m_strURL.Find(u"file://") >= 0;
        if (fileLink)
            published = PublishedLink(m_PublishFolders, item.m_strURL);
        const CString& link = fileLink ? published : item.m_strURL;
        const CString& target = item.m_strTarget;
        const size_t targetUnits
            = target.IsEmpty() ? LiteralUnits(kDefaultTarget) : kMostPerValueUnit * static_cast<size_t>(target.GetLength());
        CTextWriter sink = m_Out.Room(LiteralUnits(kLinkStart) + kMostPerValueUnit * static_cast<size_t>(link.GetLength())
            + LiteralUnits(kTarget) + targetUnits + LiteralUnits(kLinkText) + textUnits + LiteralUnits(kLinkEnd) + kMostListStart);
        sink.Literal(kLinkStart);
        WriteAttributeValue(sink, link);
        sink.Literal(kTarget);
        if (target.IsEmpty())
            sink.Literal(kDefaultTarget);
        else
            WriteAttributeValue(sink, target);
        sink.Literal(kLinkText);
        WriteEscapedText(sink, text.GetString(), text.GetLength(), 0, Spaces::NonBreaking);
        sink.Literal(kLinkEnd);
        WriteListStart(sink, item);
        m_Out.Wrote(sink);
    }

    static void WriteListStart(CTextWriter& sink, const CMenuItem& item)
    {
        if (item.m_SubItems.empty())
            return;
        if (item.m_bExpanded)
            sink.Literal(kExpandedList);
        else
            sink.Literal(kList);
    }

    CStringArray& m_PublishFolders;
    CTextAppender m_Out;
};

} // namespace

CString MenuMarkup(const CMenuItemArray& items, CStringArray& publishFolders)
{
    CString text;
    CMenuMarkupWriter markup(publishFolders, text);
    markup.Expect(items);
    markup.Literal(kMenuStart);
    for (const CMenuItem& item : items)
        markup.Write(item);
    markup.Literal(kMenuEnd);
    markup.Finish();
    return text;
}

void AppendItemMarkup(const CMenuItem& item, CStringArray& publishFolders, CString& text)
{
    CMenuMarkupWriter markup(publishFolders, text);
    markup.Write(item);
    markup.Finish();
}
