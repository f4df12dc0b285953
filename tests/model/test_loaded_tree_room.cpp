// A loaded tree's arrays and strings in one shared arena, against the plain form where each has room of its
// own: the same tree, the same edits, and whatever is kept of it after it is gone still reads the same.
#include "model/MenuItem.h"
#include "model/MenuTree.h"
#include "platform/Poison.h"
#include "tests/platform/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Lengths around the archive's short form (below 255 units, read in place) and past it.
const int kLengths[] = { 0, 1, 9, 254, 255, 300 };

CString RandomText(std::mt19937& random, char16_t first)
{
    const int length = random() % 4 ? static_cast<int>(random() % 24) : kLengths[random() % std::size(kLengths)];
    std::u16string text;
    for (int i = 0; i < length; ++i)
        text += static_cast<char16_t>(first + random() % 40);
    return CString(text);
}

void FillItem(std::mt19937& random, CMenuItem& item)
{
    item.m_strText = RandomText(random, u'A');
    item.m_strURL = RandomText(random, u'a');
    item.m_strTarget = random() % 3 ? u"" : u"_blank";
    item.m_strReserved = random() % 5 ? CString() : RandomText(random, u'\u00C0');
    item.m_strTextCopy = random() % 5 ? CString() : RandomText(random, u'\u4E00');
    item.m_bExpanded = static_cast<int>(random() % 3) - 1;
}

// Each array sized once, so that the items keep their places while the tree is built.
void FillLevel(std::mt19937& random, CMenuItemArray& items, int count, int depth)
{
    items.resize(count);
    for (CMenuItem& item : items) {
        FillItem(random, item);
        if (depth > 0 && random() % 3)
            FillLevel(random, item.m_SubItems, static_cast<int>(random() % 7), depth - 1);
    }
}

CMenuItemArray RandomTree(unsigned seed, int top, int depth)
{
    std::mt19937 random(seed);
    CMenuItemArray items;
    FillLevel(random, items, top, depth);
    return items;
}

// One item under another, as deep as the walks must go without recursion.
CMenuItemArray Chain(int depth)
{
    std::mt19937 random(7);
    CMenuItemArray items;
    items.resize(1);
    CMenuItem* at = &items[0];
    for (int i = 0; i < depth; ++i) {
        FillItem(random, *at);
        at->m_SubItems.resize(1);
        at = &at->m_SubItems[0];
    }
    return items;
}

// The tree in pre-order, each item with its fields and its number of sub-items: equal lists, equal trees.
using FlatItem = std::tuple<std::u16string, std::u16string, std::u16string, std::u16string, std::u16string, int, size_t>;
std::vector<FlatItem> Flat(const CMenuItemArray& items)
{
    std::vector<FlatItem> flat;
    WalkPreorder(items, [&](const CMenuItem& item) {
        flat.emplace_back(std::u16string(item.m_strText.View()), std::u16string(item.m_strURL.View()),
            std::u16string(item.m_strTarget.View()), std::u16string(item.m_strReserved.View()),
            std::u16string(item.m_strTextCopy.View()), item.m_bExpanded, item.m_SubItems.size());
        return false;
    });
    return flat;
}

Bytes StoredList(const CMenuItemArray& items)
{
    return Stored([&](CArchive& ar) { SerializeItemList(ar, const_cast<CMenuItemArray&>(items)); });
}

void Load(const Bytes& bytes, CMenuItemArray& items, ItemRoom room)
{
    LoadFrom(bytes, [&](CArchive& ar) { LoadItemList(ar, items, room); });
}

struct Tree {
    const char* what;
    CMenuItemArray items;
};

std::vector<Tree> Trees()
{
    std::vector<Tree> trees;
    trees.push_back({ "random, shallow and wide", RandomTree(1, 40, 2) });
    trees.push_back({ "random, deep", RandomTree(2, 6, 9) });
    trees.push_back({ "a chain 3,000 deep", Chain(3000) });
    trees.push_back({ "no items", CMenuItemArray() });
    return trees;
}

} // namespace

TEST(LoadedTreeRoom, SharedAndPlainLoadsHoldTheStoredTree)
{
    for (const Tree& tree : Trees()) {
        const Bytes bytes = StoredList(tree.items);
        CMenuItemArray shared;
        CMenuItemArray plain;
        Load(bytes, shared, ItemRoom::kShared);
        Load(bytes, plain, ItemRoom::kOwn);
        EXPECT_EQ(Flat(shared), Flat(tree.items)) << tree.what;
        EXPECT_EQ(Flat(plain), Flat(tree.items)) << tree.what;
        EXPECT_EQ(StoredList(shared), bytes) << tree.what;

        // A list that has items already takes the loaded ones after them, in either form.
        CMenuItemArray appended = RandomTree(3, 2, 1);
        std::vector<FlatItem> expected = Flat(appended);
        const std::vector<FlatItem> loaded = Flat(tree.items);
        expected.insert(expected.end(), loaded.begin(), loaded.end());
        Load(bytes, appended, ItemRoom::kShared);
        EXPECT_EQ(Flat(appended), expected) << tree.what;
    }
}

// Every kind of change on a loaded tree gives what the same change gives on the plain one, and the tree can
// be loaded again over itself.
TEST(LoadedTreeRoom, EditsOfASharedTreeMatchThePlainOnes)
{
    struct Edit {
        const char* what;
        void (*change)(CMenuItemArray& items);
    };
    const Edit edits[] = {
        { "insert at the front, growing the top", [](CMenuItemArray& a) { a.insert(a.begin(), CMenuItem()); } },
        { "erase in the middle", [](CMenuItemArray& a) { a.erase(a.begin() + 3, a.begin() + 5); } },
        { "move a branch to another parent", [](CMenuItemArray& a) {
             CMenuItem moved = std::move(a[1]);
             a.erase(a.begin() + 1);
             a[6].m_SubItems.insert(a[6].m_SubItems.begin(), std::move(moved));
         } },
        { "copy a branch into its own sub-items", [](CMenuItemArray& a) { a[2].m_SubItems.push_back(a[2]); } },
        { "change texts in place and beyond their room", [](CMenuItemArray& a) {
             a[0].m_strText.MakeLower();
             a[2].m_strURL += u"?more=1";
             a[4].m_strTarget = u"frame";
             a[5].m_strText.Empty();
             a[7].m_strText = a[7].m_strURL;
         } },
        { "grow and shrink sub-items", [](CMenuItemArray& a) {
             a[3].m_SubItems.resize(a[3].m_SubItems.size() + 9);
             a[4].m_SubItems.resize(1);
             a[4].m_SubItems.shrink_to_fit();
             a[5].m_SubItems.clear();
         } },
        { "swap two branches' sub-items", [](CMenuItemArray& a) { a[0].m_SubItems.swap(a[8].m_SubItems); } },
        { "swap two items", [](CMenuItemArray& a) { std::swap(a[1], a[9]); } },
    };
    // A flat list's only block from the arena is its top, which the first edit outgrows.
    for (const CMenuItemArray& tree : { RandomTree(4, 30, 4), RandomTree(5, 30, 0) }) {
        const Bytes bytes = StoredList(tree);
        CMenuItemArray shared;
        CMenuItemArray plain;
        Load(bytes, shared, ItemRoom::kShared);
        Load(bytes, plain, ItemRoom::kOwn);
        for (const Edit& edit : edits) {
            edit.change(shared);
            edit.change(plain);
            ASSERT_EQ(Flat(shared), Flat(plain)) << edit.what;
        }
        shared.clear();
        Load(bytes, shared, ItemRoom::kShared);
        EXPECT_EQ(StoredList(shared), bytes);
    }
}

// Strings, items and arrays taken from a loaded tree, by copy or by move, read the same after the tree is
// gone; under the sanitizer, any of them left pointing into the tree's room is reported.
TEST(LoadedTreeRoom, WhatIsKeptOfATreeOutlivesIt)
{
    const CMenuItemArray source = RandomTree(5, 12, 3);
    const Bytes bytes = StoredList(source);
    CString copied;
    CString moved;
    CString movedLong;
    std::vector<CString> pushed;
    CMenuItem copiedItem;
    CMenuItem movedItem;
    CMenuItemArray movedArray;
    CMenuItemArray swappedArray;
    {
        CMenuItemArray tree;
        Load(bytes, tree, ItemRoom::kShared);
        copied = tree[0].m_strText;
        moved = std::move(tree[1].m_strText);
        tree[2].m_strURL = CString(std::u16string(280, u'x'));
        movedLong = std::move(tree[2].m_strURL);
        pushed.push_back(std::move(tree[3].m_strURL));
        copiedItem = tree[4];
        movedItem = std::move(tree[5]);
        movedArray = std::move(tree[6].m_SubItems);
        swappedArray.swap(tree[7].m_SubItems);
    }
    EXPECT_EQ(copied, source[0].m_strText);
    EXPECT_EQ(moved, source[1].m_strText);
    EXPECT_EQ(movedLong.View(), std::u16string(280, u'x'));
    EXPECT_EQ(pushed[0], source[3].m_strURL);
    const auto one = [](const CMenuItem& item) {
        CMenuItemArray items;
        items.push_back(item);
        return Flat(items);
    };
    EXPECT_EQ(one(copiedItem), one(source[4]));
    EXPECT_EQ(one(movedItem), one(source[5]));
    EXPECT_EQ(Flat(movedArray), Flat(source[6].m_SubItems));
    EXPECT_EQ(Flat(swappedArray), Flat(source[7].m_SubItems));
}

#ifdef RAMULET_ASAN
// The tree's room really goes back with it: a view kept of one of its strings reads freed memory.
TEST(LoadedTreeRoomDeathTest, AViewOfAGoneTreeIsReported)
{
    const Bytes bytes = StoredList(RandomTree(6, 5, 1));
    const char16_t* view = nullptr;
    {
        CMenuItemArray tree;
        Load(bytes, tree, ItemRoom::kShared);
        for (const CMenuItem& item : tree) {
            if (!item.m_strText.IsEmpty() && item.m_strText.GetLength() < 255)
                view = item.m_strText.GetString();
        }
    }
    ASSERT_NE(view, nullptr);
    EXPECT_DEATH(static_cast<void>(*static_cast<const volatile char16_t*>(view)), "heap-use-after-free");
}
#endif
