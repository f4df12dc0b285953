/*
 * Checks two things about the menu item array: that a tree stored to bytes and loaded again is the
 * same and holds no spare memory, and that the array's operations give the order a vector would
 * give. The first stores a nested tree through SerializeItemList, loads it with the same function
 * and compares the two level by level. The second applies one change at a time to the items a, b,
 * c, d and compares the resulting texts, along with those of a copy made beforehand.
 */
#include "model/MenuItem.h"
#include "platform/Unicode.h"
#include "tests/platform/ArchiveBytes.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Sub-items are named after the parent and their position: Item(u"top", 3) holds top.0, top.1 and
// top.2.
CMenuItem Item(const char16_t* text, int children)
{
    CMenuItem item;
    item.m_strText = text;
    for (int i = 0; i < children; ++i) {
        item.m_SubItems.emplace_back();
        item.m_SubItems.back().m_strText.Format(u"%s.%d", text, i);
    }
    return item;
}

void ExpectSameTree(const CMenuItemArray& loaded, const CMenuItemArray& stored)
{
    // The sizes must agree before the loop indexes both lists. A failure here leaves only this
    // call, so the callers go on to compare the other branches.
    ASSERT_EQ(loaded.size(), stored.size());
    // A loaded list holds no room to grow: the tree's memory follows its stored size.
    EXPECT_EQ(loaded.capacity(), loaded.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(loaded[i].m_strText, stored[i].m_strText);
        // The recursion reaches the leaves too, where size 0 means that an empty list must have
        // capacity 0.
        ExpectSameTree(loaded[i].m_SubItems, stored[i].m_SubItems);
    }
}

TEST(ItemListLoad, LoadedTreeIsTheStoredOneWithoutSpareRoom)
{
    CMenuItemArray stored;
    // The top items get 0, 3, 6, 9 and 12 sub-items. The one with six also gets a third and a
    // fourth level under its second sub-item, which makes 43 items in all.
    for (int i = 0; i < 5; ++i) {
        stored.push_back(Item(u"top", i * 3));
        if (i == 2)
            stored.back().m_SubItems[1].m_SubItems.push_back(Item(u"deep", 7));
    }
    const auto bytes = Stored([&](CArchive& ar) { SerializeItemList(ar, stored); });
    CMenuItemArray loaded;
    LoadFrom(bytes, [&](CArchive& ar) { SerializeItemList(ar, loaded); });
    ExpectSameTree(loaded, stored);
}

} // namespace

namespace {

std::vector<std::string> Texts(const CMenuItemArray& items)
{
    std::vector<std::string> texts;
    for (const CMenuItem& item : items)
        texts.push_back(Utf16ToUtf8(item.m_strText.View()));
    return texts;
}

CMenuItemArray Letters(const char* letters)
{
    CMenuItemArray items;
    // Each byte becomes one UTF-16 unit, which is right for ASCII letters only.
    for (const char* p = letters; *p; ++p)
        items.push_back(Item(std::u16string(1, char16_t(*p)).c_str(), 0));
    return items;
}

} // namespace

// The item array is used as a vector is: the same operations give the same order.
TEST(ItemArray, BehavesAsAVector)
{
    struct Case {
        const char* what;
        void (*change)(CMenuItemArray& items);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "insert", [](CMenuItemArray& a) { a.insert(a.begin() + 1, Item(u"x", 0)); }, { "a", "x", "b", "c", "d" } },
        { "insert at end", [](CMenuItemArray& a) { a.insert(a.end(), Item(u"x", 0)); }, { "a", "b", "c", "d", "x" } },
        { "insert range", [](CMenuItemArray& a) {
             const CMenuItemArray more = Letters("xy");
             a.insert(a.begin(), more.begin(), more.end());
         }, { "x", "y", "a", "b", "c", "d" } },
        { "erase", [](CMenuItemArray& a) { a.erase(a.begin() + 1); }, { "a", "c", "d" } },
        { "erase range", [](CMenuItemArray& a) { a.erase(a.begin() + 1, a.begin() + 3); }, { "a", "d" } },
        { "pop", [](CMenuItemArray& a) { a.pop_back(); }, { "a", "b", "c" } },
        { "grow", [](CMenuItemArray& a) { a.resize(6); }, { "a", "b", "c", "d", "", "" } },
        { "shrink", [](CMenuItemArray& a) { a.resize(1); }, { "a" } },
        { "own item again", [](CMenuItemArray& a) {
             // a[0] refers into the array that is growing, so push_back has to copy it correctly
             // even when the storage moves. The 14 items are then cut back to the first two.
             for (int i = 0; i < 10; ++i)
                 a.push_back(a[0]);
             a.erase(a.begin() + 2, a.end());
         }, { "a", "b" } },
        { "assign", [](CMenuItemArray& a) {
             const CMenuItemArray other = Letters("zy");
             a.assign(other.begin(), other.end());
         }, { "z", "y" } },
        { "self assign", [](CMenuItemArray& a) {
             CMenuItemArray& same = a;
             a = same;
         }, { "a", "b", "c", "d" } },
        { "reversed", [](CMenuItemArray& a) {
             // The result is built in a second array, since appending to a while walking it could
             // invalidate the iterators.
             CMenuItemArray reversed;
             for (auto it = a.rbegin(); it != a.rend(); ++it)
                 reversed.push_back(*it);
             a = std::move(reversed);
         }, { "d", "c", "b", "a" } },
    };
    for (const Case& c : cases) {
        CMenuItemArray items = Letters("abcd");
        // This copy must still read a, b, c, d after the change; it would not if copies shared
        // their items.
        const CMenuItemArray before = items;
        c.change(items);
        EXPECT_EQ(Texts(items), c.expected) << c.what;
        EXPECT_EQ(Texts(before), (std::vector<std::string> { "a", "b", "c", "d" })) << c.what;
    }
    CMenuItemArray empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.begin(), empty.end());
    EXPECT_THROW(empty.at(0), std::out_of_range);
}
