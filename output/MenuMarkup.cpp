#include "output/MenuMarkup.h"

#include "model/MenuItem.h"
#include "output/Escaping.h"
#include "output/PublishFolders.h"

#include <cstdint>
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

// One look at an attribute value: the units it takes as written, whether it is plain (no mark, no
// terminator: copied whole), and whether it names a local file anywhere in it.
struct AttributeScan {
    size_t units;
    bool plain;
    bool fileLink;
};

AttributeScan ScanAttribute(const CString& value)
{
    constexpr std::u16string_view kScheme = u"file://";
    const char16_t* const start = value.GetString();
    const char16_t* const end = start + value.GetLength();
    AttributeScan scan { 0, true, false };
    const char16_t* stop = end;
    size_t extra = 0;
    for (const char16_t* p = FindAnyOfUnits(start, end, u'"', u'&', char16_t(0), u'f'); p != end;
         p = FindAnyOfUnits(p + 1, end, u'"', u'&', char16_t(0), u'f')) {
        if (*p == u'f') {
            scan.fileLink |= static_cast<size_t>(end - p) >= kScheme.size() && std::u16string_view(p, kScheme.size()) == kScheme;
            continue;
        }
        scan.plain = false;
        if (stop != end)
            continue;
        if (*p == 0)
            stop = p;
        else
            extra += *p == u'"' ? LiteralUnits(u"&quot;") - 1 : LiteralUnits(u"&amp;") - 1;
    }
    scan.units = static_cast<size_t>(stop - start) + extra;
    return scan;
}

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

// What measuring an item found out, so that writing it repeats no search.
enum class NoteFlag : std::uint8_t { Folder = 1, FileLink = 2, MarkedLink = 4, MarkedTarget = 8, PlainText = 16 };

struct ItemNote {
    std::uint8_t flags { 0 };
    void Set(NoteFlag flag) { flags |= static_cast<std::uint8_t>(flag); }
    bool Has(NoteFlag flag) const { return flags & static_cast<std::uint8_t>(flag); }
};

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

// The markup is measured to the unit first, so that its text is allocated once.
class CMenuMarkupWriter {
public:
    explicit CMenuMarkupWriter(CStringArray& publishFolders)
        : m_PublishFolders(publishFolders)
    {
    }

    size_t Measure(const CMenuItem& item)
    {
        size_t units = 0;
        WalkMarkup(item, [&](const CMenuItem& each) { units += MeasureStart(each); },
            [&](const CMenuItem& each) {
                units += each.m_SubItems.empty() ? LiteralUnits(kItemEnd) : LiteralUnits(kListAndItemEnd);
            });
        return units;
    }

    // Items in the order they were measured.
    void Write(CTextWriter& sink, const CMenuItem& item)
    {
        WalkMarkup(item, [&](const CMenuItem& each) { WriteStart(sink, each, m_Notes[m_nNext++]); },
            [&](const CMenuItem& each) {
                if (each.m_SubItems.empty())
                    sink.Literal(kItemEnd);
                else
                    sink.Literal(kListAndItemEnd);
            });
    }

private:
    size_t MeasureStart(const CMenuItem& item)
    {
        ItemNote note;
        size_t units = 0;
        if (IsFolderLabel(item.m_strURL)) {
            note.Set(NoteFlag::Folder);
            units += LiteralUnits(kFolderStart) + LiteralUnits(kFolderEnd);
        } else {
            units += LiteralUnits(kLinkStart) + LiteralUnits(kTarget) + LiteralUnits(kLinkText) + LiteralUnits(kLinkEnd);
            // A local file's link is rewritten once, here, and written as it was measured.
            AttributeScan link = ScanAttribute(item.m_strURL);
            if (link.fileLink) {
                note.Set(NoteFlag::FileLink);
                m_FileLinks.push_back(PublishedLink(m_PublishFolders, item.m_strURL));
                link = ScanAttribute(m_FileLinks.back());
            }
            units += link.units;
            if (!link.plain)
                note.Set(NoteFlag::MarkedLink);
            if (item.m_strTarget.IsEmpty()) {
                units += LiteralUnits(kDefaultTarget);
            } else {
                const AttributeScan target = ScanAttribute(item.m_strTarget);
                units += target.units;
                if (!target.plain)
                    note.Set(NoteFlag::MarkedTarget);
            }
        }
        const size_t text = EscapedUnits(item.m_strText.GetString(), item.m_strText.GetLength(), 0, Spaces::NonBreaking);
        if (text == static_cast<size_t>(item.m_strText.GetLength()))
            note.Set(NoteFlag::PlainText);
        units += text;
        if (!item.m_SubItems.empty())
            units += item.m_bExpanded ? LiteralUnits(kExpandedList) : LiteralUnits(kList);
        m_Notes.push_back(note);
        return units;
    }

    // The item's own line, and the opening of its nested list when it has children.
    void WriteStart(CTextWriter& sink, const CMenuItem& item, ItemNote note)
    {
        const bool folder = note.Has(NoteFlag::Folder);
        if (folder) {
            sink.Literal(kFolderStart);
        } else {
            sink.Literal(kLinkStart);
            const CString& link = note.Has(NoteFlag::FileLink) ? m_FileLinks[m_nNextFileLink++] : item.m_strURL;
            if (note.Has(NoteFlag::MarkedLink))
                WriteAttributeValue(sink, link);
            else
                sink.Units(link.GetString(), link.GetLength());
            sink.Literal(kTarget);
            if (item.m_strTarget.IsEmpty())
                sink.Literal(kDefaultTarget);
            else if (note.Has(NoteFlag::MarkedTarget))
                WriteAttributeValue(sink, item.m_strTarget);
            else
                sink.Units(item.m_strTarget.GetString(), item.m_strTarget.GetLength());
            sink.Literal(kLinkText);
        }
        if (note.Has(NoteFlag::PlainText))
            sink.Units(item.m_strText.GetString(), item.m_strText.GetLength());
        else
            WriteEscapedText(sink, item.m_strText.GetString(), item.m_strText.GetLength(), 0, Spaces::NonBreaking);
        if (folder)
            sink.Literal(kFolderEnd);
        else
            sink.Literal(kLinkEnd);
        if (!item.m_SubItems.empty()) {
            if (item.m_bExpanded)
                sink.Literal(kExpandedList);
            else
                sink.Literal(kList);
        }
    }

    CStringArray& m_PublishFolders;
    std::vector<ItemNote> m_Notes;
    size_t m_nNext { 0 };
    std::vector<CString> m_FileLinks;
    size_t m_nNextFileLink { 0 };
};

} // namespace

CString MenuMarkup(const CMenuItemArray& items, CStringArray& publishFolders)
{
    CMenuMarkupWriter markup(publishFolders);
    size_t units = LiteralUnits(kMenuStart) + LiteralUnits(kMenuEnd);
    for (const CMenuItem& item : items)
        units += markup.Measure(item);
    CString text;
    AppendWritten(text, units, [&](CTextWriter& sink) {
        sink.Literal(kMenuStart);
        for (const CMenuItem& item : items)
            markup.Write(sink, item);
        sink.Literal(kMenuEnd);
    });
    return text;
}

void AppendItemMarkup(const CMenuItem& item, CStringArray& publishFolders, CString& text)
{
    CMenuMarkupWriter markup(publishFolders);
    const size_t units = markup.Measure(item);
    AppendWritten(text, units, [&](CTextWriter& sink) { markup.Write(sink, item); });
}
