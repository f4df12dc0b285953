#include "model/MenuItem.h"
#include "tests/platform/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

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
    ASSERT_EQ(loaded.size(), stored.size());
    // A loaded list holds no room to grow: the tree's memory follows its stored size.
    EXPECT_EQ(loaded.capacity(), loaded.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(loaded[i].m_strText, stored[i].m_strText);
        ExpectSameTree(loaded[i].m_SubItems, stored[i].m_SubItems);
    }
}

TEST(ItemListLoad, LoadedTreeIsTheStoredOneWithoutSpareRoom)
{
    CMenuItemArray stored;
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
