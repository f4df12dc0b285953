#include "extension/CorvaneExtension.h"
#include "tests/output/PageTextLines.h"
#include "tests/output/PlainMenuMarkup.h"

#include <gtest/gtest.h>

#include <random>

namespace {

CMenuItem Item(const char16_t* text, const char16_t* url = u"", const char16_t* target = u"", int expanded = 1)
{
    CMenuItem item;
    item.m_strText = text;
    item.m_strURL = url;
    item.m_strTarget = target;
    item.m_bExpanded = expanded;
    return item;
}

struct Markup : testing::Test {
    CCorvaneExtension ext;
    Markup() { ext.m_Items.clear(); }
};

TEST_F(Markup, NestedListOfFolderLabelsAndLinks)
{
    CMenuItem about = Item(u"\u00DCber uns");
    about.m_SubItems.push_back(Item(u"Home page", u"index.html"));
    about.m_SubItems.push_back(Item(u"Prices <2024>", u"file://C:\\Docs\\prices.pdf", u"_blank"));
    ext.m_Items.push_back(about);
    ext.m_Items.push_back(Item(u"News", u"http://"));
    ext.m_PublishFolders.Add(u"pdf|files");

    EXPECT_EQ(Utf8(ext.GetHtml(u"ignored")),
        Lines({
            u"<ul id=\"$ID$\">",
            u"<li><a href=\"#\" class=\"treemenu_folder\">&nbsp;</a>&#220;ber&nbsp;uns",
            u"<ul class=\"treemenu_expanded\">",
            u"<li><span class=\"treemenu_item\">&nbsp;</span> <a href=\"index.html\" target=\"_self\">Home&nbsp;page</a>",
            u"</li>",
            u"<li><span class=\"treemenu_item\">&nbsp;</span> <a href=\"./files/prices.pdf\" target=\"_blank\">"
            u"Prices&nbsp;&lt;2024&gt;</a>",
            u"</li>",
            u"</ul>",
            u"</li>",
            u"<li><a href=\"#\" class=\"treemenu_folder\">&nbsp;</a>News",
            u"</li>",
            u"</ul>",
        }));
}

TEST_F(Markup, EmptyTreeIsTheOuterListAlone)
{
    EXPECT_EQ(Utf8(ext.GetHtml(nullptr)), Lines({ u"<ul id=\"$ID$\">", u"</ul>" }));
}

TEST_F(Markup, BarePrefixInAnyCaseIsAFolderLabel)
{
    ext.m_Items.push_back(Item(u"A", u"HTTP://"));
    ext.m_Items.push_back(Item(u"B", u"hTtP://"));
    EXPECT_EQ(Utf8(ext.GetHtml(nullptr)),
        Lines({
            u"<ul id=\"$ID$\">",
            u"<li><a href=\"#\" class=\"treemenu_folder\">&nbsp;</a>A",
            u"</li>",
            u"<li><a href=\"#\" class=\"treemenu_folder\">&nbsp;</a>B",
            u"</li>",
            u"</ul>",
        }));
}

TEST_F(Markup, CollapsedBranchAndLinkWithChildren)
{
    CMenuItem branch = Item(u"Docs", u"docs.html", u"", 0);
    branch.m_SubItems.push_back(Item(u"x"));
    ext.m_Items.push_back(branch);
    EXPECT_EQ(Utf8(ext.GetHtml(nullptr)),
        Lines({
            u"<ul id=\"$ID$\">",
            u"<li><span class=\"treemenu_item\">&nbsp;</span> <a href=\"docs.html\" target=\"_self\">Docs</a>",
            u"<ul>",
            u"<li><a href=\"#\" class=\"treemenu_folder\">&nbsp;</a>x",
            u"</li>",
            u"</ul>",
            u"</li>",
            u"</ul>",
        }));
}

// One item's anchor line for a link and target as the markup writes them.
std::string LinkMarkup(const char16_t* href, const char16_t* target)
{
    CString line(u"<li><span class=\"treemenu_item\">&nbsp;</span> <a href=\"");
    line += href;
    line += u"\" target=\"";
    line += target;
    line += u"\">t</a>";
    return Lines({ u"<ul id=\"$ID$\">", line.GetString(), u"</li>", u"</ul>" });
}

struct LinkCase {
    const char16_t* url;
    const char16_t* target;
    std::initializer_list<const char16_t*> folders;
    const char16_t* href;
    const char16_t* writtenTarget;
};

TEST_F(Markup, LinksAndTargets)
{
    const LinkCase cases[] = {
        { u"mailto:a@b.example?subject=x", u"", {}, u"mailto:a@b.example?subject=x", u"_self" },
        // An ampersand is written as a reference, so the browser reads the stored text and no reference in it.
        { u"mailto:a@b.example?subject=x&body=y", u"", {}, u"mailto:a@b.example?subject=x&amp;body=y", u"_self" },
        { u"java&#x73;cript:alert(1)", u"", {}, u"java&amp;#x73;cript:alert(1)", u"_self" },
        { u"smartlink://page#top", u"main", {}, u"smartlink://page#top", u"main" },
        // A quote from a project file cannot end the attribute; everything but quotes and ampersands stays.
        { u"x\" onmouseover=\"alert(1)", u"_blank\" onclick=\"evil()", {},
            u"x&quot; onmouseover=&quot;alert(1)", u"_blank&quot; onclick=&quot;evil()" },
        { u"a.html?q=<b>&lt;&amp;", u"f&g", {}, u"a.html?q=<b>&amp;lt;&amp;amp;", u"f&amp;g" },
        { u"file://C:/Docs/r.pdf", u"", { u"pdf|files" }, u"file://C:/Docs/r.pdf", u"_self" },
        { u"file://C:\\Docs\\Report.PDF", u"", { u"PDF|Files" }, u"./files/Report.PDF", u"_self" },
        { u"file://C:\\Docs\\r.pdf", u"", { u"pdf|one", u"pdf|two" }, u"./two/r.pdf", u"_self" },
        { u"file://C:\\Docs\\README", u"", { u"pdf|files" }, u"./README", u"_self" },
        { u"file://C:\\Docs\\a.zip", u"", { u"pdf|files" }, u"./a.zip", u"_self" },
        { u"see file://C:\\Docs\\a.pdf", u"", { u"pdf|files" }, u"see ./files/a.pdf", u"_self" },
        { u"C:\\x\\file://y.pdf", u"", { u"pdf|files" }, u"C:\\x\\file://y.pdf", u"_self" },
        { u"file://C:\\Docs\\my \"best\".pdf", u"", {}, u"./my &quot;best&quot;.pdf", u"_self" },
    };
    for (const LinkCase& c : cases) {
        ext.m_Items.clear();
        ext.m_PublishFolders.RemoveAll();
        for (const char16_t* folder : c.folders)
            ext.m_PublishFolders.Add(folder);
        ext.m_Items.push_back(Item(u"t", c.url, c.target));
        EXPECT_EQ(Utf8(ext.GetHtml(nullptr)), LinkMarkup(c.href, c.writtenTarget)) << Utf8(c.url);
    }
}

TEST_F(Markup, PublishSubFolderIsLoweredAndTheEntriesWithIt)
{
    ext.m_PublishFolders.Add(u"JPG|Images|extra");
    ext.m_PublishFolders.Add(u"PDF");
    EXPECT_EQ(Utf8(ext.GetPublishSubFolder(u"C:\\a.b\\Photo.JPG")), "images");
    EXPECT_EQ(Utf8(ext.GetPublishSubFolder(u"C:/docs/x.pdf")), "");
    EXPECT_EQ(Utf8(ext.GetPublishSubFolder(u"C:\\a.jpg\\photo")), "");
    EXPECT_EQ(Utf8(ext.m_PublishFolders[0]), "jpg|images|extra");
    EXPECT_EQ(Utf8(ext.m_PublishFolders[1]), "pdf");
}

TEST_F(Markup, DeepTreeIsWrittenWithoutRecursion)
{
    constexpr int depth = 100000;
    ext.m_Items.emplace_back();
    CMenuItem* item = &ext.m_Items.back();
    for (int level = 1; level < depth; ++level) {
        item->m_strText = u"d";
        item->m_SubItems.emplace_back();
        item = &item->m_SubItems.back();
    }
    item->m_strText = u"leaf";

    std::string expected = Lines({ u"<ul id=\"$ID$\">" });
    const std::string open = Lines({ u"<li><a href=\"#\" class=\"treemenu_folder\">&nbsp;</a>d",
        u"<ul class=\"treemenu_expanded\">" });
    const std::string close = Lines({ u"</ul>", u"</li>" });
    for (int level = 1; level < depth; ++level)
        expected += open;
    expected += Lines({ u"<li><a href=\"#\" class=\"treemenu_folder\">&nbsp;</a>leaf", u"</li>" });
    for (int level = 1; level < depth; ++level)
        expected += close;
    expected += Lines({ u"</ul>" });
    EXPECT_TRUE(Utf8(ext.GetHtml(nullptr)) == expected);
}

} // namespace

// Texts long enough to be read several units at a time, with what must be escaped on either side of
// every eighth unit: each is written as the escaping rules say, and a text ends at its first terminator.
TEST_F(Markup, LongTextsWithEscapesAnywhere)
{
    struct Case {
        std::u16string text;
        const char16_t* label;
    };
    const Case cases[] = {
        { u"1234567<8 & 9>   x", u"1234567&lt;8&nbsp;&amp;&nbsp;9&gt;&nbsp;&nbsp;&nbsp;x" },
        { u"abcdefg\u00E9hijklmn\u00FC", u"abcdefg&#233;hijklmn&#252;" },
        { u"abcdefg\U0001F600tail", u"abcdefg&#128512;tail" },
        { u"abcdef\xD83D", u"abcdef&#55357;" },
        { u"\"quoted\" and 'single' stay", u"\"quoted\"&nbsp;and&nbsp;'single'&nbsp;stay" },
        { std::u16string(u"before the end\0after", 20), u"before&nbsp;the&nbsp;end" },
        // The escapes before the terminator take as many units as the text has after it.
        { std::u16string(u"a<\0bc", 5), u"a&lt;" },
        { std::u16string(40, u'a'), u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa" },
    };
    for (const Case& c : cases) {
        ext.m_Items.clear();
        CMenuItem item;
        item.m_strText = CString(c.text);
        ext.m_Items.push_back(item);
        EXPECT_EQ(Utf8(ext.GetHtml(nullptr)),
            Lines({ u"<ul id=\"$ID$\">", (u"<li><a href=\"#\" class=\"treemenu_folder\">&nbsp;</a>" + std::u16string(c.label)).c_str(),
                u"</li>", u"</ul>" }))
            << Utf8(CString(c.text));
    }
}

// Quotes and ampersands in links and targets, a local file link among them, on either side of every eighth
// unit; a link ends at a terminator as a text does.
TEST_F(Markup, QuotesInLongLinksAndTargets)
{
    ext.m_PublishFolders.Add(u"pdf|docs");
    ext.m_Items.push_back(Item(u"a", u"https://x\"/y/z?q=\"1\"&r=2", u"frame\"one\""));
    ext.m_Items.push_back(Item(u"b", u"file://C:\\My \"Files\"\\report.pdf", u"_blank"));
    CMenuItem cut = Item(u"c", u"", u"_top");
    cut.m_strURL = CString(u"12345678&9\0after", 16);
    ext.m_Items.push_back(cut);
    EXPECT_EQ(Utf8(ext.GetHtml(nullptr)),
        Lines({
            u"<ul id=\"$ID$\">",
            u"<li><span class=\"treemenu_item\">&nbsp;</span> <a href=\"https://x&quot;/y/z?q=&quot;1&quot;&amp;r=2\" "
            u"target=\"frame&quot;one&quot;\">a</a>",
            u"</li>",
            u"<li><span class=\"treemenu_item\">&nbsp;</span> <a href=\"./docs/report.pdf\" target=\"_blank\">b</a>",
            u"</li>",
            u"<li><span class=\"treemenu_item\">&nbsp;</span> <a href=\"12345678&amp;9\" target=\"_top\">c</a>",
            u"</li>",
            u"</ul>",
        }));
}

// Trees of random shape whose texts, links and targets are made of pieces that the writer treats each its own
// way (escapes, references, quotes, terminators, local files, runs longer than a vector of units): the one-pass
// writer writes what the plain form of the rules writes, for the whole menu and for one item appended to a text.
TEST_F(Markup, OnePassWritesWhatThePlainRulesWrite)
{
    static const std::u16string_view kTextPieces[] = { u"a", u"Home", u" ", u"<", u">", u"&", u"\"", u"'", u"\u00E9",
        u"\u65E5\u672C", u"\U0001F332", std::u16string_view(u"\xD83D", 1), std::u16string_view(u"\xDC00", 1),
        std::u16string_view(u"\0", 1), u"abcdefghijklmnop", u"\t" };
    static const std::u16string_view kLinkPieces[] = { u"index.html", u"http://", u"HTTP://", u"\"", u"&", u"#top",
        u"file://", u"C:\\Docs\\", u"\\", u"report.pdf", u"photo.JPG", std::u16string_view(u"\0", 1), u"f",
        u"a very long address/with/parts" };
    static const std::u16string_view kTargets[] = { u"", u"_blank", u"frame\"1\"&2", std::u16string_view(u"t\0x", 3) };
    std::mt19937 random(20240611);
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    const auto text = [&](const auto& pieces, size_t most) {
        std::u16string out;
        for (size_t n = pick(most + 1); n > 0; --n)
            out += pieces[pick(std::size(pieces))];
        return CString(std::u16string_view(out));
    };
    const auto item = [&]() {
        CMenuItem made;
        made.m_strText = text(kTextPieces, 6);
        made.m_strURL = text(kLinkPieces, 4);
        // A terminator inside a local file's folder is left out: how much of such a link the rewriting replaces
        // is no rule's.
        if (made.m_strURL.Find(u"file://") >= 0)
            made.m_strURL.Remove(u'\0');
        made.m_strTarget = CString(kTargets[pick(std::size(kTargets))]);
        made.m_bExpanded = static_cast<int>(pick(2));
        return made;
    };
    for (int round = 0; round < 300; ++round) {
        ext.m_Items.clear();
        ext.m_PublishFolders.RemoveAll();
        if (pick(2))
            ext.m_PublishFolders.Add(u"PDF|Files");
        if (pick(2))
            ext.m_PublishFolders.Add(u"jpg|images");
        // Each new item goes under one of the items so far or at the top, so that the depths and fan-outs vary.
        std::vector<CMenuItemArray*> lists { &ext.m_Items };
        for (size_t n = pick(60); n > 0; --n) {
            CMenuItemArray& into = *lists[pick(lists.size())];
            into.push_back(item());
            lists.clear();
            lists.push_back(&ext.m_Items);
            std::vector<CMenuItemArray*> pending { &ext.m_Items };
            while (!pending.empty()) {
                CMenuItemArray* each = pending.back();
                pending.pop_back();
                for (CMenuItem& child : *each) {
                    lists.push_back(&child.m_SubItems);
                    pending.push_back(&child.m_SubItems);
                }
            }
        }
        CStringArray plainFolders;
        for (int i = 0; i < ext.m_PublishFolders.GetSize(); ++i)
            plainFolders.Add(ext.m_PublishFolders[i]);
        const std::u16string expected = plain_markup::Menu(ext.m_Items, plainFolders);
        ASSERT_EQ(ext.GetHtml(nullptr).View(), expected) << "round " << round;
        if (ext.m_Items.empty())
            continue;
        CString appended(u"before");
        ext.BuildMenu(&ext.m_Items.back(), appended);
        std::u16string one = u"before";
        plain_markup::Item(ext.m_Items.back(), plainFolders, one);
        ASSERT_EQ(appended.View(), one) << "round " << round;
    }
}
