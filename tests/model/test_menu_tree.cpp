/*
 * Checks that menu items are numbered depth first and that the numbers stay right however the tree
 * changes. Links are read and set by number through GetURL and SetURL, and the results are
 * compared with a separate walk by GetMenuItem, which serves as the definition of the numbering.
 * The change tests ask for the numbers both before and after a change, so that an answer kept from
 * the earlier question would show. Deep copying of items is tested here as well, because the trees
 * are built and replaced by assignment.
 */
#include "extension/CorvaneExtension.h"
#include "model/MenuTree.h"
#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>

namespace {

// The link is derived from the text, so u"s1" has s1.html and a list of links shows which items
// were visited. The children are copied in, since an initializer list gives const access only.
CMenuItem Item(const char16_t* text, std::initializer_list<CMenuItem> children = {})
{
    CMenuItem item;
    item.m_strText = text;
    item.m_strURL = CString(text) + u".html";
    item.m_SubItems.assign(children.begin(), children.end());
    return item;
}

} // namespace

// top, first, second, second's first, second's second, third.
TEST(MenuTree, NumbersItemsDepthFirstInPreorder)
{
    CCorvaneExtension ext;
    ext.m_Items = { Item(u"top", { Item(u"first"), Item(u"second", { Item(u"s1"), Item(u"s2") }), Item(u"third") }) };
    EXPECT_EQ(ext.GetURLCount(), 6);
    // The item passed in is not counted: top has five items below it, while the whole tree has
    // six.
    EXPECT_EQ(ext.GetURLCountMenu(&ext.m_Items[0]), 5);
    const char16_t* order[] = { u"top", u"first", u"second", u"s1", u"s2", u"third" };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ext.GetURL(i), CString(order[i]) + u".html") << i;
    // The valid numbers are 0 to 5; one step outside on either side gives an empty link rather
    // than an error.
    EXPECT_EQ(ext.GetURL(-1), u"");
    EXPECT_EQ(ext.GetURL(6), u"");

    // Number 3 is s1: top 0, first 1, second 2, s1 3. Only its link may change, not its text.
    ext.SetURL(3, u"changed");
    EXPECT_EQ(ext.m_Items[0].m_SubItems[1].m_SubItems[0].m_strURL, u"changed");
    EXPECT_EQ(ext.m_Items[0].m_SubItems[1].m_SubItems[0].m_strText, u"s1");
    // Setting a number outside the range does nothing; it neither adds an item nor touches the
    // last one.
    ext.SetURL(6, u"nowhere");
    ext.SetURL(-1, u"nowhere");
    EXPECT_EQ(ext.GetURL(5), u"third.html");

    // The counter has to start at -1 for each walk, so that the first item visited gets number 0.
    int counter = -1;
    EXPECT_EQ(ext.GetMenuItem(4, counter, nullptr), &ext.m_Items[0].m_SubItems[1].m_SubItems[1]);
    counter = -1;
    // With a start item the numbers are relative to it and leave it out: below second, s1 is 0 and
    // s2 is 1.
    EXPECT_EQ(ext.GetMenuItem(1, counter, &ext.m_Items[0].m_SubItems[1]), &ext.m_Items[0].m_SubItems[1].m_SubItems[1]);
}

TEST(MenuTree, EmptyTreeHasNoNumbers)
{
    CCorvaneExtension ext;
    // A new object already holds the default tree, so it is emptied first.
    ext.m_Items.clear();
    EXPECT_EQ(ext.GetURLCount(), 0);
    EXPECT_EQ(ext.GetURL(0), u"");
    ext.SetURL(0, u"x");
    EXPECT_TRUE(ext.m_Items.empty());
}

TEST(MenuItem, CopiesAreDeep)
{
    CMenuItem source = Item(u"a", { Item(u"b", { Item(u"c") }), Item(u"d") });
    source.m_strTarget = u"_blank";
    source.m_strReserved = u"r";
    source.m_strTextCopy = u"a";
    source.m_bExpanded = 0;

    CMenuItem copy(source);
    // The change is made two levels down, where a copy that shared its nested lists would alter
    // the source too.
    copy.m_SubItems[0].m_SubItems[0].m_strText = u"changed";
    EXPECT_EQ(source.m_SubItems[0].m_SubItems[0].m_strText, u"c");
    EXPECT_EQ(copy.m_strTarget, u"_blank");
    EXPECT_EQ(copy.m_strReserved, u"r");
    EXPECT_EQ(copy.m_strTextCopy, u"a");
    EXPECT_EQ(copy.m_bExpanded, 0);

    // Assigned onto an item with more sub-items, the target ends with exactly the source's.
    CMenuItem target = Item(u"t", { Item(u"1"), Item(u"2"), Item(u"3", { Item(u"4") }) });
    target = source;
    ASSERT_EQ(target.m_SubItems.size(), 2u);
    EXPECT_EQ(target.m_SubItems[0].m_SubItems[0].m_strText, u"c");
    EXPECT_TRUE(target.m_SubItems[1].m_SubItems.empty());

    target = target;
    EXPECT_EQ(target.m_SubItems.size(), 2u);
    // A source inside the target's own sub-tree.
    target = target.m_SubItems[0];
    // The assignment replaces the very list that held b, so b and its child c must be copied or
    // taken out before the old sub-items are destroyed.
    EXPECT_EQ(target.m_strText, u"b");
    ASSERT_EQ(target.m_SubItems.size(), 1u);
    EXPECT_EQ(target.m_SubItems[0].m_strText, u"c");
}

namespace {

// The numbering by its definition: a walk with GetMenuItem for each number.
std::vector<CString> WalkedLinks(CCorvaneExtension& ext)
{
    std::vector<CString> links;
    // The loop has no bound of its own: it ends at the first number for which GetMenuItem returns
    // null, which for an empty tree is 0.
    for (int index = 0;; ++index) {
        int counter = -1;
        const CMenuItem* item = ext.GetMenuItem(index, counter, nullptr);
        if (!item)
            return links;
        links.push_back(item->m_strURL);
    }
}

std::vector<CString> NumberedLinks(CCorvaneExtension& ext)
{
    std::vector<CString> links;
    for (int index = 0; index < ext.GetURLCount(); ++index)
        links.push_back(ext.GetURL(index));
    return links;
}

} // namespace

// The host reads the links by number after any change: every change of the tree's shape, however deep and
// however made, gives the numbers the walk gives.
TEST(MenuTree, NumbersFollowEveryChangeOfTheTree)
{
    struct Change {
        const char* what;
        void (*change)(CMenuItemArray& items);
    };
    // The cases include changes that keep the count: swapped still has six links, but in the order
    // top, third, second, s1, s2, first, which a comparison of counts alone would miss.
    const Change changes[] = {
        { "nothing", [](CMenuItemArray&) {} },
        { "deep append", [](CMenuItemArray& items) { items[0].m_SubItems[1].m_SubItems.push_back(Item(u"new")); } },
        { "deep erase", [](CMenuItemArray& items) { items[0].m_SubItems.erase(items[0].m_SubItems.begin()); } },
        { "insert at front", [](CMenuItemArray& items) { items.insert(items.begin(), Item(u"front", { Item(u"f1") })); } },
        { "item replaced", [](CMenuItemArray& items) { items[0].m_SubItems[1] = Item(u"other", { Item(u"o1"), Item(u"o2") }); } },
        { "sub-items moved away", [](CMenuItemArray& items) {
             // The sub-items are held apart while keeper is appended, as the append may move the
             // items. The links then run top, first, second, third, keeper, s1, s2.
             CMenuItemArray taken = std::move(items[0].m_SubItems[1].m_SubItems);
             items.push_back(Item(u"keeper"));
             items.back().m_SubItems = std::move(taken);
         } },
        { "swapped", [](CMenuItemArray& items) { std::swap(items[0].m_SubItems[0], items[0].m_SubItems[2]); } },
        { "resized", [](CMenuItemArray& items) { items[0].m_SubItems.resize(1); } },
        { "whole tree assigned", [](CMenuItemArray& items) { items = { Item(u"a"), Item(u"b", { Item(u"c") }) }; } },
        { "cleared", [](CMenuItemArray& items) { items.clear(); } },
    };
    for (const Change& c : changes) {
        CCorvaneExtension ext;
        ext.m_Items = { Item(u"top", { Item(u"first"), Item(u"second", { Item(u"s1"), Item(u"s2") }), Item(u"third") }) };
        // Asking before the change matters: numbers kept from this call would be out of date after
        // it.
        EXPECT_EQ(NumberedLinks(ext), WalkedLinks(ext)) << c.what;
        c.change(ext.m_Items);
        EXPECT_EQ(NumberedLinks(ext), WalkedLinks(ext)) << c.what;
        // For the cleared tree this is number -1, which SetURL ignores; otherwise it is the last
        // item, and both ways of reading must see the new link.
        ext.SetURL(ext.GetURLCount() - 1, u"last");
        EXPECT_EQ(NumberedLinks(ext), WalkedLinks(ext)) << c.what;
        EXPECT_EQ(ext.GetURL(ext.GetURLCount()), u"") << c.what;
    }
}

// Loading a record and setting the defaults again renumber as well.
TEST(MenuTree, NumbersFollowALoadAndTheDefaults)
{
    CCorvaneExtension source;
    source.m_Items = { Item(u"a", { Item(u"b") }), Item(u"c") };
    const std::vector<BYTE> record = StoredRecord(source);
    CCorvaneExtension ext;
    // Two categories, four sub-categories and sixteen links. Number 2 is the first real link,
    // after a category and its sub-category.
    EXPECT_EQ(ext.GetURLCount(), 22);
    EXPECT_EQ(ext.GetURL(2), kHomePageUrl);
    LoadRecordBytes(ext, record);
    EXPECT_EQ(NumberedLinks(ext), (std::vector<CString> { u"a.html", u"b.html", u"c.html" }));
    // SetDefaults does not empty the tree: 22 default items join the 3 loaded ones. Code that
    // wants the defaults alone must clear m_Items first.
    ext.SetDefaults();
    EXPECT_EQ(ext.GetURLCount(), 25) << "the defaults add their tree to what is there";
    EXPECT_EQ(NumberedLinks(ext), WalkedLinks(ext));
}

// Two objects whose numbers are asked for in turn, with changes of either between: each object's numbers
// follow its own tree, whichever change came first after which question.
TEST(MenuTree, NumbersOfTwoObjectsFollowChangesInAnyOrder)
{
    CCorvaneExtension first;
    CCorvaneExtension second;
    first.m_Items = { Item(u"a", { Item(u"b") }) };
    second.m_Items = { Item(u"x") };
    EXPECT_EQ(NumberedLinks(first), WalkedLinks(first));
    second.m_Items.push_back(Item(u"y"));
    // The first object was numbered before this change and the second is asked next, so its answer
    // must not make the first object's old numbers count as current.
    first.m_Items[0].m_SubItems.push_back(Item(u"c"));
    EXPECT_EQ(NumberedLinks(second), WalkedLinks(second));
    first.m_Items.push_back(Item(u"d"));
    EXPECT_EQ(NumberedLinks(first), WalkedLinks(first));
    // This drops b and c, and with e appended the first object is left with a, d and e.
    first.m_Items[0].m_SubItems.clear();
    first.m_Items.push_back(Item(u"e"));
    EXPECT_EQ(NumberedLinks(second), WalkedLinks(second));
    EXPECT_EQ(NumberedLinks(first), WalkedLinks(first));
    EXPECT_EQ(first.GetURLCount(), 3);
    second.m_Items.erase(second.m_Items.begin());
    EXPECT_EQ(NumberedLinks(second), WalkedLinks(second));
    EXPECT_EQ(second.GetURLCount(), 1);
}
