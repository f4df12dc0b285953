#include "inspect/PageMenu.h"

#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One line per item, depth first, indented two spaces a level: text|link|target, and "|closed" for a
// branch shown closed.
void Outline(const CMenuItemArray& items, int depth, std::string& out)
{
    for (const CMenuItem& item : items) {
        out += std::string(2 * depth, ' ') + Utf16ToUtf8(item.m_strText.View()) + "|" + Utf16ToUtf8(item.m_strURL.View())
            + "|" + Utf16ToUtf8(item.m_strTarget.View()) + (item.m_bExpanded ? "" : "|closed") + "\n";
        EXPECT_EQ(item.m_strTextCopy, item.m_strText);
        Outline(item.m_SubItems, depth + 1, out);
    }
}

std::string Import(const std::string& page, const PageListChoice& choice = {})
{
    CMenuItemArray items;
    CString error;
    if (!MenuFromPage(page, choice, items, error))
        return "refused: " + Utf16ToUtf8(error.View());
    std::string out;
    Outline(items, 0, out);
    return out;
}

struct PageCase {
    const char* what;
    std::string page;
    std::string outline;
};

void Check(const std::vector<PageCase>& cases)
{
    for (const PageCase& c : cases)
        EXPECT_EQ(Import(c.page), c.outline) << c.what;
}

TEST(PageMenu, TextIsWhatABrowserShowsWithNoBreakSpacesAsSpaces)
{
    Check({
        { "entities", "<ul><li><a href=a>R&amp;D &lt;b&gt; &quot;q&quot; &#39;s&#x27; &eacute;&#233;&copy</a></ul>",
            "R&D <b> \"q\" 's' \xC3\xA9\xC3\xA9\xC2\xA9|a|\n" },
        { "white space runs, both ends", "<ul><li><a href=a>\n\t  two \r\n words\f </a></ul>", "two words|a|\n" },
        { "no-break spaces are kept, each a space, at the ends too",
            "<ul><li><a href=a>&nbsp;a&nbsp;&nbsp;b\xC2\xA0&#160;</a></ul>", " a  b  |a|\n" },
        { "inline markup, a break, an image's alternative, no comment or script",
            "<ul><li><a href=a><b>bo</b>ld<br>next<img src=x alt=' pic '><!-- c --><script>x()</script></a></ul>",
            "bold next pic|a|\n" },
        { "characters beyond the basic plane, and a surrogate reference as a browser takes it",
            "<ul><li><a href=a>\xF0\x9F\x98\x80&#128512;&#55357;</a></ul>", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xEF\xBF\xBD|a|\n" },
        { "the element's own text when the link has none",
            "<ul><li><a href=a><img src=x></a> Home <ul><li>Sub</ul> after</ul>", "Home after|a|\n  Sub||\n" },
        { "an empty text", "<ul><li><a href=a></a><li></ul>", "|a|\n||\n" },
    });
}

TEST(PageMenu, LinksAndTargetsAsWrittenAndABranchWithoutALinkIsAFolderLabel)
{
    Check({
        { "relative links kept, attribute references decoded, white space at the ends dropped",
            "<ul><li><a href='../up/p.html?a=1&amp;b=2#top'>A</a><li><a href=' p q.html '>B</a>"
            "<li><a href='x.html?a=1&copy=2'>C</a></ul>",
            "A|../up/p.html?a=1&b=2#top|\nB|p q.html|\nC|x.html?a=1&copy=2|\n" },
        { "targets: _self in any case is the empty default, others kept",
            "<ul><li><a href=a target=_SELF>A</a><li><a href=b target=_blank>B</a><li><a href=c target='frame 2'>C</a></ul>",
            "A|a|\nB|b|_blank\nC|c|frame 2\n" },
        { "a folder label: text alone, or an anchor without href; \"#\" is a link",
            "<ul><li>Plain<li><a name=n>Named</a><li><a href='#'>Hash</a></ul>", "Plain||\nNamed||\nHash|#|\n" },
        { "the first link of the element is its link",
            "<ul><li>Go <a href=one>one</a> or <a href=two target=_top>two</a></ul>", "one|one|\n" },
        { "the module's folder anchor and fold icon place are not the item's",
            "<ul><li><a href=\"#\" class=\"treemenu_folder\">&nbsp;</a>Folder\r\n<ul class=\"treemenu_expanded\">\r\n"
            "<li><span class=\"treemenu_item\">&nbsp;</span> <a href=\"x\" target=\"_self\"></a>\r\n</li>\r\n"
            "</ul>\r\n</li>\r\n</ul>",
            "Folder||\n  |x|\n" },
    });
}

TEST(PageMenu, NestedListsAreSubItemsAndAListStraightInAListBelongsToTheElementBefore)
{
    Check({
        { "ul and ol, unclosed elements as the parser closes them",
            "<ul><li>A<ol><li><a href=1>1</a><li><a href=2>2</a><ul><li><a href=3>3</a></ul></ol><li><a href=b>B</a></ul>",
            "A||\n  1|1|\n  2|2|\n    3|3|\nB|b|\n" },
        { "two nested lists of one element, in order", "<ul><li>A<ul><li>1</ul><p>x</p><ul><li>2</ul></ul>",
            "A x||\n  1||\n  2||\n" },
        { "a list written straight inside a list", "<ul><li>A</li><ul><li>1</li></ul><li>B</li></ul>", "A||\n  1||\nB||\n" },
        { "a list straight inside a list before any element", "<ul><ul><li>1</li></ul><li>B</li></ul>", "1||\nB||\n" },
        { "elements between a list and its elements", "<ul><div><li>A</li></div><template><li>T</li></template></ul>",
            "A||\n" },
    });
}

TEST(PageMenu, TheModulesMarkupKeepsClosedBranchesAndOtherPagesShowEveryBranchOpen)
{
    Check({
        { "written by the module",
            "<ul><li><a href=\"#\" class=\"treemenu_folder\">&nbsp;</a>Open<ul class=\"treemenu_expanded\">"
            "<li><a href=\"#\" class=\"treemenu_folder\">&nbsp;</a>Shut<ul><li><span class=\"treemenu_item\">&nbsp;</span> "
            "<a href=a target=_self>Leaf</a></ul></ul></ul>",
            "Open||\n  Shut|||closed\n    Leaf|a|\n" },
        { "written by hand", "<ul><li>Open<ul><li>Also<ul><li>Leaf</ul></ul></ul>", "Open||\n  Also||\n    Leaf||\n" },
    });
}

TEST(PageMenu, TheListInTheNavOrTheOneNamedOrTheOneWithTheMostLinks)
{
    const std::string page = "<body><ul id=first><li><a href=1>1</a><li><a href=2>2</a><li><a href=3>3</a></ul>"
                             "<div id=box><p>x</p><ol><li>plain<li>items<li>only<li>here</ol></div>"
                             "<nav><ul><li><a href=n>Nav</a></ul></nav></body>";
    EXPECT_EQ(Import(page), "Nav|n|\n");
    EXPECT_EQ(Import(page, { 1, {} }), "1|1|\n2|2|\n3|3|\n");
    EXPECT_EQ(Import(page, { 2, {} }), "plain||\nitems||\nonly||\nhere||\n");
    EXPECT_EQ(Import(page, { 0, u"box" }), "plain||\nitems||\nonly||\nhere||\n");
    EXPECT_EQ(Import(page, { 0, u"first" }), "1|1|\n2|2|\n3|3|\n");
    EXPECT_EQ(Import(page, { 4, {} }), "refused: --list 4: the page has 3 lists (a list inside another one belongs to it)");
    EXPECT_EQ(Import(page, { 0, u"Box" }), "refused: --id: no element of the page has the id \"Box\"");
    EXPECT_EQ(Import("<p id=p>text</p><ul><li>a</ul>", { 0, u"p" }),
        "refused: --id: the element with the id \"p\" holds no list (ul or ol)");
    // Without a nav: the most links, then the most elements, then the first.
    EXPECT_EQ(Import("<ol><li>a<li>b<li>c</ol><ul><li><a href=x>x</a></ul><ul><li><a href=y>y</a><li>z</ul>"),
        "y|y|\nz||\n");
    EXPECT_EQ(Import("<ul><li>a</ul><ul><li>b</ul>"), "a||\n");
    // A list inside a nav's list is the nav's list's, not one of its own.
    EXPECT_EQ(Import("<nav><ul><li>a<ul><li><a href=1>1</a><li><a href=2>2</a></ul></ul></nav>", { 2, {} }),
        "refused: --list 2: the page has 1 list (a list inside another one belongs to it)");
    // Lists count in document order, a nav's among the others, wherever the nav lies.
    const std::string around = "<ul><li>a</ul><div><nav><p><ul><li>b</ul></nav></div><ul><li>c</ul>";
    EXPECT_EQ(Import(around), "b||\n");
    EXPECT_EQ(Import(around, { 3, {} }), "c||\n");
}

TEST(PageMenu, PagesWithoutAMenuAreRefusedWithTheReason)
{
    EXPECT_EQ(Import(""), "refused: the page has no list (ul or ol)");
    EXPECT_EQ(Import("<p>no list<svg><a href=x>in svg</a></svg><script>'<ul><li>x</ul>'</script>"),
        "refused: the page has no list (ul or ol)");
    EXPECT_EQ(Import("<ul> <p>no items</p> </ul>"), "refused: the list has no items (li): there is nothing to import");
    // Counted before the page is parsed, whatever the "<" are.
    std::string many = "<ul><li>a</ul><script>";
    many += std::string(kMaxPageTags - 4, '<');
    EXPECT_EQ(Import(many), "a||\n");
    EXPECT_EQ(Import(many + "<"), "refused: the page has more than 60000 tags (\"<\"), more than a page with a menu needs");
}

// Nested deeper than a Windows thread's stack holds in frames of a recursive walk: parsing, reading the items
// and taking the page and the items apart walk with stacks of their own.
TEST(PageMenu, AListNestedTwentyThousandLevelsDeep)
{
    const int depth = 20000;
    std::string page;
    for (int i = 0; i < depth; ++i)
        page += "<ul><li>x";
    CMenuItemArray items;
    CString error;
    ASSERT_TRUE(MenuFromPage(page, {}, items, error)) << Utf16ToUtf8(error.View());
    int levels = 0;
    for (const CMenuItemArray* level = &items; !level->empty(); level = &(*level)[0].m_SubItems) {
        ASSERT_EQ(level->size(), 1u);
        ++levels;
    }
    EXPECT_EQ(levels, depth);
}

} // namespace
