// Records that end early, claim more than they hold, or nest deeper than any stack.
#include "RecordBytes.h"

#include <gtest/gtest.h>

namespace {

// The cause of the archive error a load ends with (none when it completes), and where the data stopped.
CArchiveException::Cause LoadFailure(const std::vector<BYTE>& bytes, DWORD_PTR* position = nullptr)
{
    CCorvaneExtension object;
    try {
        LoadRecordBytes(object, bytes);
    } catch (const CArchiveException& e) {
        if (position)
            *position = e.m_nPosition;
        return e.m_cause;
    }
    return CArchiveException::none;
}

// A chain of items each holding the next one, built without recursion.
void BuildChain(CMenuItemArray& items, int depth)
{
    CMenuItem* at = &items.emplace_back();
    for (int i = 1; i < depth; ++i) {
        at->m_strText.Format(u"%d", i);
        at = &at->m_SubItems.emplace_back();
    }
}

int ChainDepth(const CMenuItemArray& items)
{
    int depth = 0;
    for (const CMenuItemArray* level = &items; level->size() == 1; level = &(*level)[0].m_SubItems)
        ++depth;
    return depth;
}

} // namespace

TEST(RecordHostile, EveryTruncationEndsWithTheEndOfFileError)
{
    CCorvaneExtension fresh;
    const std::vector<BYTE> current = StoredRecord(fresh);
    // Version 100 has no breakpoint map: the same fields without the map's bytes.
    std::vector<BYTE> old = current;
    old[0] = 100;
    old.resize(old.size() - (2 + 2 * 4 + 2 * 4)); // count, "-1" and "10" as wide strings
    const std::vector<BYTE>* records[] = { &current, &old };
    for (const std::vector<BYTE>* record : records) {
        EXPECT_EQ(LoadFailure(*record), CArchiveException::none);
        for (size_t size = 0; size < record->size(); ++size) {
            const std::vector<BYTE> truncated(record->begin(), record->begin() + size);
            DWORD_PTR position = 0;
            ASSERT_EQ(LoadFailure(truncated, &position), CArchiveException::endOfFile) << "truncated at " << size;
            EXPECT_EQ(position, size);
        }
    }
}

TEST(RecordHostile, ClaimsBeyondTheDataEndQuicklyWithTheEndOfFileError)
{
    // Each starts as a record does: version 101, then the top-level item count.
    std::vector<std::vector<BYTE>> records = {
        // Four thousand million top-level items, none present.
        { 0x65, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF },
        // One item whose text claims four thousand million wide characters and holds three.
        { 0x65, 0x00, 0x00, 0x00, 0x01, 0x00, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0, 'b', 0, 'c', 0 },
        // The same claim as an 8-bit string.
        { 0x65, 0x00, 0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b' },
        // An item with 65534 sub-items, none present.
        { 0x65, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF },
    };
    // A complete tree, then a breakpoint map claiming four thousand million pairs.
    CCorvaneExtension empty;
    empty.m_Items.clear();
    std::vector<BYTE> bigMap = StoredRecord(empty);
    bigMap.resize(bigMap.size() - (2 + 2 * 4 + 2 * 4));
    for (BYTE b : { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x6B })
        bigMap.push_back(b);
    records.push_back(bigMap);
    for (const std::vector<BYTE>& record : records)
        EXPECT_EQ(LoadFailure(record), CArchiveException::endOfFile);
}

TEST(RecordHostile, AFailedLoadKeepsWhatWasRead)
{
    CCorvaneExtension source;
    source.m_Items.resize(1);
    source.m_Items[0].m_strText = u"kept";
    source.m_strFontFamily = u"Verdana";
    std::vector<BYTE> bytes = StoredRecord(source);
    bytes.resize(bytes.size() - 1);
    CCorvaneExtension target;
    EXPECT_THROW(LoadRecordBytes(target, bytes), CArchiveException);
    ASSERT_EQ(target.m_Items.size(), 1u);
    EXPECT_EQ(target.m_Items[0].m_strText, u"kept");
    EXPECT_EQ(target.m_strFontFamily, u"Verdana");
}

TEST(RecordHostile, HundredThousandLevelsLoadStoreCopyAndDestroy)
{
    const int depth = 100000;
    CCorvaneExtension source;
    source.m_Items.clear();
    BuildChain(source.m_Items, depth);
    const std::vector<BYTE> bytes = StoredRecord(source);

    CCorvaneExtension loaded;
    LoadRecordBytes(loaded, bytes);
    EXPECT_EQ(ChainDepth(loaded.m_Items), depth);
    EXPECT_EQ(loaded.GetURLCount(), depth);
    loaded.SetURL(depth - 1, u"deepest.html");
    EXPECT_EQ(loaded.GetURL(depth - 1), u"deepest.html");
    EXPECT_EQ(StoredRecord(loaded).size(), bytes.size() + 2 * 12);

    loaded.GetHtml(u"");
    CMenuItem copy(loaded.m_Items[0]);
    EXPECT_EQ(ChainDepth(copy.m_SubItems), depth - 1);
    copy = loaded.m_Items[0].m_SubItems[0];
    EXPECT_EQ(ChainDepth(copy.m_SubItems), depth - 2);
    // Assigning an item its own sub-item keeps the sub-item's tree.
    copy = copy.m_SubItems[0];
    EXPECT_EQ(ChainDepth(copy.m_SubItems), depth - 3);
}
