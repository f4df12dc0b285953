/*
 * Checks the stored form of a record in both directions, against bytes composed by hand from the
 * format rules. One helper writes the tree and fields of a new object for a chosen version, and
 * each test adds a map or leaves it out. Loading replaces the tree and the stored fields, merges
 * the map and leaves the other members alone. The last test cuts a record short and checks how far
 * the load says it got.
 */
#include "tests/model/RecordBytes.h"

#include "model/SettingsRecord.h"

#include <gtest/gtest.h>

namespace {

// The default tree and settings of a new object, without the map.
RecordBytes FreshRecordFields(int version)
{
    // Each count is written before the items it covers and must match them, because the format has
    // no end mark. Within each pair the first entry is expanded and the second is not, down to the
    // links, which all have the flag set.
    RecordBytes b;
    b.Version(version).ItemCount(2);
    for (auto [category, categoryExpanded] : { std::pair { u"Category 1", 1 }, std::pair { u"Category 2", 0 } }) {
        b.Item(category, u"", categoryExpanded, 2);
        for (auto [sub, subExpanded] : { std::pair { u"Sub Category 1", 1 }, std::pair { u"Sub Category 2", 0 } }) {
            b.Item(sub, u"", subExpanded, 4);
            for (int i = 0; i < 4; ++i)
                b.Item(u"Corvane", kHomePageUrl, 1, 0);
        }
    }
    b.Fields();
    return b;
}

} // namespace

TEST(Record, FreshObjectStoresTheRecordOfTheRules)
{
    CCorvaneExtension ext;
    RecordBytes expected = FreshRecordFields(101);
    expected.Breakpoints({ { u"-1", u"10" } });
    EXPECT_EQ(StoredRecord(ext), expected.bytes);
}

TEST(Record, StoredRecordLoadsBackIntoAnotherObjectUnchanged)
{
    CCorvaneExtension source;
    // The reserved values differ from the defaults 2 and 12, so a load that skipped them or put
    // the defaults back would show.
    source.m_nReserved1 = -7;
    source.m_nReserved2 = 99;
    source.m_strReserved = u"keep me";
    source.m_strFontFamily = u"Verdana, \"Trebuchet MS\"";
    source.m_crBackground = 0xFFFFFFFF;
    source.m_Items[0].m_bExpanded = 0;
    source.m_Items[0].m_SubItems[0].m_SubItems[0].m_strTarget = u"_blank";
    // The last character lies outside the basic plane and takes two UTF-16 units, which must both
    // survive.
    source.m_Items[0].m_SubItems[0].m_SubItems[0].m_strText = u"\u00DCber \U0001F600";
    source.m_Items[1].m_SubItems[1].m_bExpanded = 0;
    const auto bytes = StoredRecord(source);

    CCorvaneExtension target;
    // The extra item makes 23 before the load; 22 afterwards shows that the stored tree replaces
    // the old one instead of joining it.
    target.m_Items.push_back(CMenuItem());
    LoadRecordBytes(target, bytes);
    EXPECT_EQ(target.GetURLCount(), 22);
    EXPECT_EQ(StoredRecord(target), bytes);
    EXPECT_EQ(target.m_strReserved, u"keep me");
    EXPECT_EQ(target.m_nReserved1, -7);
    EXPECT_EQ(target.m_crBackground, 0xFFFFFFFFu);
    EXPECT_EQ(target.m_Items[0].m_SubItems[0].m_SubItems[0].m_strText, u"\u00DCber \U0001F600");
}

TEST(Record, EmptyTreeStoresCountZeroAndLoadsEmpty)
{
    CCorvaneExtension ext;
    ext.m_Items.clear();
    const auto bytes = StoredRecord(ext);
    // Six bytes cover the version, four bytes long, and the item count, two bytes long.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 6), ArchiveBytes().Int(101).Count(0).bytes);
    CCorvaneExtension target;
    LoadRecordBytes(target, bytes);
    EXPECT_TRUE(target.m_Items.empty());
}

TEST(Record, Version100HasNoMapAndLeavesTheMapAsItWas)
{
    RecordBytes record = FreshRecordFields(100);
    CCorvaneExtension ext;
    ext.m_BreakpointData.SetAt(u"4", u"20");
    // A value other than the stored 10 proves that the fields were read even though the map was
    // not.
    ext.m_nFontSize = 30;
    LoadRecordBytes(ext, record.bytes);
    EXPECT_EQ(ext.m_nFontSize, 10);
    // The new object's own entry for -1 and the one added above.
    EXPECT_EQ(ext.m_BreakpointData.GetCount(), 2);
    CString value;
    EXPECT_TRUE(ext.m_BreakpointData.Lookup(u"4", value) && value == u"20");
}

// Later versions read like 101; stored pairs replace present keys and others stay.
TEST(Record, Version102ReadsTheMapAndMergesIt)
{
    RecordBytes record = FreshRecordFields(102);
    // The stored -1 replaces the new object's 10 with 14, 1 is added and 7 stays, which gives
    // three entries.
    record.Breakpoints({ { u"-1", u"14" }, { u"1", u"8" } });
    CCorvaneExtension ext;
    ext.m_BreakpointData.SetAt(u"7", u"9");
    LoadRecordBytes(ext, record.bytes);
    CString value;
    EXPECT_EQ(ext.m_BreakpointData.GetCount(), 3);
    EXPECT_TRUE(ext.m_BreakpointData.Lookup(u"-1", value) && value == u"14");
    EXPECT_TRUE(ext.m_BreakpointData.Lookup(u"1", value) && value == u"8");
    EXPECT_TRUE(ext.m_BreakpointData.Lookup(u"7", value) && value == u"9");
}

TEST(Record, NotStoredFieldsSurviveALoad)
{
    CCorvaneExtension source;
    const auto bytes = StoredRecord(source);
    CCorvaneExtension ext;
    ext.m_nCurrentBreakpoint = 5;
    ext.m_rcPosition = { 1, 2, 3, 4 };
    ext.m_PublishFolders.Add(u"pdf|files");
    LoadRecordBytes(ext, bytes);
    EXPECT_EQ(ext.m_nCurrentBreakpoint, 5);
    EXPECT_EQ(ext.m_rcPosition.right, 3);
    EXPECT_EQ(ext.m_PublishFolders.GetSize(), 1);
}

TEST(Record, ProgressTellsHowFarATruncatedLoadGot)
{
    CCorvaneExtension source;
    auto bytes = StoredRecord(source);
    // The map is composed again only to learn its length, its count included, so that the cut can
    // be measured from the end.
    const size_t mapSize = RecordBytes().Breakpoints({ { u"-1", u"10" } }).bytes.size();
    bytes.resize(bytes.size() - mapSize - 4); // cut inside the last field
    CCorvaneExtension ext;
    RecordProgress progress;
    // The file reads straight from this buffer, so bytes must stay alive and unchanged until the
    // load is over.
    CMemFile memory(bytes.data(), bytes.size());
    CArchive ar(&memory, CArchive::load);
    EXPECT_THROW(LoadRecord(ar, ext, progress), CArchiveException);
    EXPECT_TRUE(progress.versionRead && progress.itemsRead);
    EXPECT_EQ(progress.version, 101);
    // The record has 21 fields and the last is a four-byte integer, now cut off, so 20 were read
    // in full. The progress object is filled as the load goes on and keeps its values after the
    // exception.
    EXPECT_EQ(progress.fieldsRead, 20);
    EXPECT_FALSE(progress.mapStarted);
    EXPECT_EQ(ext.GetURLCount(), 22);
}
