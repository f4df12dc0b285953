/*
 * Tests the string map through its pair order, its lookups and its stored form. Pairs flattens a
 * map into one string, so a single comparison covers keys, values and order together. Stored and
 * LoadFrom do the archive side, with the stored bytes written out by hand.
 */
#include "platform/MapStringToString.h"
#include "tests/platform/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// "key=value;" for each pair in walking order.
std::u16string Pairs(const CMapStringToString& map)
{
    std::u16string out;
    CString key;
    CString value;
    // GetNextAssoc fills key and value and moves pos on; a null pos ends the walk, and an empty
    // map never enters it.
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        out += std::u16string(key.View()) + u"=" + std::u16string(value.View()) + u";";
    }
    return out;
}

} // namespace

// Small maps and maps past the size where they get an index behave the same.
TEST(MapStringToString, SetsLooksUpAndWalksInFirstAddedOrder)
{
    for (int size : { 3, 40 }) {
        CMapStringToString map;
        std::u16string expected;
        for (int i = 0; i < size; ++i) {
            CString key;
            key.Format(u"k%d", i);
            map.SetAt(key, u"v");
            expected += std::u16string(key.View()) + (i == 0 ? u"=again;" : u"=v;");
        }
        // Setting a key again changes its value but neither the count nor its place, so k0 still
        // comes first.
        map.SetAt(u"k0", u"again");
        EXPECT_EQ(map.GetCount(), size);
        EXPECT_EQ(Pairs(map), expected);

        CString value;
        EXPECT_TRUE(map.Lookup(u"k2", value));
        EXPECT_EQ(value, u"v");
        // Keys match whole and by case: k is only a prefix of the stored keys, and K2 differs from
        // k2.
        EXPECT_FALSE(map.Lookup(u"k", value));
        EXPECT_FALSE(map.Lookup(u"K2", value));

        // A copy answers on its own after the original is gone.
        auto original = std::make_unique<CMapStringToString>(map);
        CMapStringToString copy;
        copy = *original;
        original.reset();
        EXPECT_TRUE(copy.Lookup(u"k2", value));
        copy.SetAt(u"k", u"new");
        EXPECT_EQ(Pairs(copy), expected + u"k=new;");
    }
}

TEST(MapStringToString, StoresCountThenPairsAndLoadsOverExistingKeys)
{
    CMapStringToString map;
    map.SetAt(u"a", u"1");
    map.SetAt(u"b", u"2");
    const std::vector<BYTE> expected = { 0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'a', 0, 0xFF, 0xFE, 0xFF, 0x01, '1', 0,
        0xFF, 0xFE, 0xFF, 0x01, 'b', 0, 0xFF, 0xFE, 0xFF, 0x01, '2', 0 };
    EXPECT_EQ(Stored([&](CArchive& ar) { map.Serialize(ar); }), expected);

    CMapStringToString loaded;
    loaded.SetAt(u"b", u"old");
    loaded.SetAt(u"c", u"kept");
    LoadFrom(expected, [&](CArchive& ar) { loaded.Serialize(ar); });
    // The existing b takes its new value in place, c is left alone, and a, being new, goes to the
    // end.
    EXPECT_EQ(Pairs(loaded), u"b=2;c=kept;a=1;");
}
