#include "ArchiveBytes.h"

#include "platform/MapStringToString.h"
#include "tests/helpers/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

TEST(Archive, ScalarsAreLittleEndian)
{
    const auto bytes = Stored([](CArchive& ar) { ar << BYTE(0xAB) << WORD(0x1234) << -2 << DWORD(0xD8E2E6); });
    EXPECT_EQ(bytes, ArchiveBytes().Byte(0xAB).Word(0x1234).Int(-2).Dword(0xD8E2E6).bytes);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t> { 0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xE6, 0xE2, 0xD8, 0x00 }));
}

// Length forms change at 255 and at 0xFFFE units.
TEST(Archive, StringLengthFormsAtTheirBoundaries)
{
    for (size_t length : { 0u, 1u, 254u, 255u, 256u, 0xFFFDu, 0xFFFEu, 0x10000u }) {
        const std::u16string text(length, u'\u00E9');
        const auto bytes = Stored([&](CArchive& ar) { ar << CString(text); });
        EXPECT_EQ(bytes, ArchiveBytes().String(text).bytes) << length;
        CString loaded(u"old");
        LoadFrom(bytes, [&](CArchive& ar) { ar >> loaded; });
        EXPECT_EQ(loaded.View(), text) << length;
    }
    EXPECT_EQ(Stored([](CArchive& ar) { ar << CString(u"Hi"); }),
        (std::vector<std::uint8_t> { 0xFF, 0xFE, 0xFF, 0x02, 'H', 0, 'i', 0 }));
}

TEST(Archive, LoadsEightBitStringsWithoutTheWideMark)
{
    CString a, b, c;
    std::vector<std::uint8_t> bytes { 3, 'a', 0xE9, 0x80 };
    bytes.insert(bytes.end(), { 0xFF, 0x00, 0x01 }); // FF + word 256
    bytes.insert(bytes.end(), 256, 'x');
    bytes.insert(bytes.end(), { 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 'o', 'k' }); // FF FFFF + dword
    LoadFrom(bytes, [&](CArchive& ar) { ar >> a >> b >> c; });
    EXPECT_EQ(a, u"a\u00E9\u20AC");
    EXPECT_EQ(b.GetLength(), 256);
    EXPECT_EQ(c, u"ok");
}

TEST(Archive, CountsUseAWordOrTheEscapeAndADword)
{
    const auto bytes = Stored([](CArchive& ar) {
        ar.WriteCount(0);
        ar.WriteCount(0xFFFE);
        ar.WriteCount(0xFFFF);
        ar.WriteCount(0x12345678);
    });
    EXPECT_EQ(bytes, ArchiveBytes().Word(0).Word(0xFFFE).Word(0xFFFF).Dword(0xFFFF).Word(0xFFFF).Dword(0x12345678).bytes);
    LoadFrom(bytes, [](CArchive& ar) {
        EXPECT_EQ(ar.ReadCount(), 0u);
        EXPECT_EQ(ar.ReadCount(), 0xFFFEu);
        EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
        EXPECT_EQ(ar.ReadCount(), 0x12345678u);
    });
}

TEST(Archive, MapIsACountThenKeysAndValuesAndLoadingSetsPairs)
{
    CMapStringToString map;
    map.SetAt(u"-1", u"10");
    map.SetAt(u"2", u"8");
    const auto bytes = Stored([&](CArchive& ar) { map.Serialize(ar); });
    EXPECT_EQ(bytes, ArchiveBytes().Count(2).String(u"-1").String(u"10").String(u"2").String(u"8").bytes);

    CMapStringToString target;
    target.SetAt(u"2", u"99");
    target.SetAt(u"5", u"7");
    LoadFrom(bytes, [&](CArchive& ar) { target.Serialize(ar); });
    CString value;
    EXPECT_EQ(target.GetCount(), 3);
    EXPECT_TRUE(target.Lookup(u"2", value) && value == u"8");
    EXPECT_TRUE(target.Lookup(u"5", value) && value == u"7");
    EXPECT_TRUE(target.Lookup(u"-1", value) && value == u"10");
}

TEST(Archive, RunningOutOfDataThrowsEndOfFileWithThePosition)
{
    const std::vector<std::uint8_t> bytes { 1, 2, 3 };
    try {
        LoadFrom(bytes, [](CArchive& ar) {
            int v;
            ar >> v;
        });
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(e.m_nPosition, 3u);
    }
}

// A claimed length far beyond the data ends with the error, without reserving the claim.
TEST(Archive, HugeClaimedStringLengthFailsWithEndOfFile)
{
    const auto bytes = ArchiveBytes().Byte(0xFF).Word(0xFFFE).Byte(0xFF).Word(0xFFFF).Dword(0xFFFFFFF0).Word(u'a').bytes;
    CString s;
    EXPECT_THROW(LoadFrom(bytes, [&](CArchive& ar) { ar >> s; }), CArchiveException);
}

// Strings of every short length and a few long ones, so that many cross the archive's buffer boundary:
// a disk file, read through the buffer, gives what memory gives, up to where truncated data ends.
TEST(Archive, LoadsFromADiskFileAsFromMemory)
{
    std::vector<std::u16string> texts;
    for (int i = 0; i < 3000; ++i)
        texts.emplace_back(static_cast<size_t>(i % 300 + (i % 1000 == 999 ? 5000 : 0)), static_cast<char16_t>(0x41 + i % 50));
    const auto bytes = Stored([&](CArchive& ar) {
        for (const std::u16string& text : texts)
            ar << CString(text) << static_cast<int>(text.size());
    });
    const CTemporaryFolder folder("ramulet-archive-load");
    const std::filesystem::path path = folder / "stored.bin";
    const std::u16string name = path.u16string();
    for (size_t keep : { bytes.size(), bytes.size() / 2 + 1 }) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(keep));
        }
        CFile file;
        ASSERT_TRUE(file.Open(name.c_str(), CFile::modeRead));
        CArchive ar(&file, CArchive::load);
        size_t read = 0;
        try {
            for (; read < texts.size(); ++read) {
                CString text;
                int length = 0;
                ar >> text >> length;
                ASSERT_EQ(text.View(), texts[read]) << read;
                ASSERT_EQ(length, static_cast<int>(texts[read].size())) << read;
            }
            EXPECT_EQ(keep, bytes.size());
        } catch (const CArchiveException& e) {
            EXPECT_LT(keep, bytes.size());
            EXPECT_EQ(e.m_nPosition, keep) << "everything there was had been consumed";
            EXPECT_GT(read, 0u);
        }
    }
}

// Storing writes straight into the memory file's room, window after window, and into a disk file through the
// buffer: both give the bytes the rules give, long strings and strings across windows included.
TEST(Archive, StoresIntoMemoryInPlaceAsIntoADiskFile)
{
    std::vector<std::u16string> texts;
    for (int i = 0; i < 4000; ++i)
        texts.emplace_back(static_cast<size_t>(i % 260 + (i % 1500 == 1499 ? 70000 : 0)), static_cast<char16_t>(0x3B1 + i % 20));
    ArchiveBytes expected;
    for (const std::u16string& text : texts)
        expected.String(text).Int(static_cast<int>(text.size()));
    const auto store = [&](CArchive& ar) {
        for (const std::u16string& text : texts) {
            const CString value(text);
            ar.WriteStrings(value);
            ar << static_cast<int>(text.size());
        }
    };
    EXPECT_EQ(Stored(store), expected.bytes);

    const CTemporaryFolder folder("ramulet-archive-store");
    const std::filesystem::path path = folder / "stored.bin";
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.u16string().c_str(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
        file.Close();
    }
    std::vector<std::uint8_t> onDisk;
    {
        std::ifstream in(path, std::ios::binary);
        onDisk.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(onDisk, expected.bytes);
}

// Room lent for writing counts only as far as it was committed: at the end the file ends there, inside
// the file the length stays.
TEST(Archive, MemoryFileCommitsOnlyWhatWasWritten)
{
    struct Case {
        size_t position;
        UINT lent;
        UINT written;
        std::vector<std::uint8_t> bytes;
        size_t newPosition;
    };
    const Case cases[] = {
        { 6, 100, 2, { 1, 2, 3, 4, 5, 6, 9, 9 }, 8 },
        { 2, 3, 3, { 1, 2, 9, 9, 9, 6 }, 5 },
        { 4, 8, 0, { 1, 2, 3, 4, 5, 6 }, 4 },
        { 5, 4, 3, { 1, 2, 3, 4, 5, 9, 9, 9 }, 8 },
    };
    for (const Case& c : cases) {
        const std::uint8_t start[] = { 1, 2, 3, 4, 5, 6 };
        CMemFile memory(start, sizeof(start));
        std::uint8_t skipped[8];
        memory.Read(skipped, static_cast<UINT>(c.position));
        void* begin = nullptr;
        void* max = nullptr;
        ASSERT_EQ(memory.GetBufferPtr(CFile::bufferWrite, c.lent, &begin, &max), c.lent);
        ASSERT_EQ(static_cast<BYTE*>(max) - static_cast<BYTE*>(begin), static_cast<std::ptrdiff_t>(c.lent));
        std::memset(begin, 9, c.written);
        memory.GetBufferPtr(CFile::bufferCommit, c.written);
        EXPECT_EQ(memory.Data(), c.bytes) << c.position;
        EXPECT_EQ(memory.GetLength(), c.bytes.size()) << c.position;
        EXPECT_EQ(memory.GetPosition(), c.newPosition) << c.position;
    }
}

// A memory file reads the bytes it is given where they are: a load lends the archive the caller's own
// memory; the first write, by either way of writing, copies them, and the caller's bytes stay as they were.
TEST(Archive, MemoryFileReadsTheGivenBytesInPlaceAndCopiesThemOnTheFirstWrite)
{
    const std::uint8_t given[] = { 1, 2, 3, 4, 5, 6 };
    {
        CMemFile memory(given, sizeof(given));
        void* start = nullptr;
        EXPECT_EQ(memory.GetBufferPtr(CFile::bufferRead, 4, &start), 4u);
        EXPECT_EQ(start, static_cast<const void*>(given));
        std::uint8_t rest[4] = {};
        EXPECT_EQ(memory.Read(rest, sizeof(rest)), 2u);
        EXPECT_EQ(rest[1], 6);
    }
    const std::vector<std::uint8_t> written = { 1, 2, 7, 7, 5, 6 };
    for (bool lent : { false, true }) {
        CMemFile memory(given, sizeof(given));
        std::uint8_t skipped[2];
        memory.Read(skipped, sizeof(skipped));
        const std::uint8_t sevens[2] = { 7, 7 };
        if (lent) {
            void* room = nullptr;
            ASSERT_EQ(memory.GetBufferPtr(CFile::bufferWrite, 2, &room), 2u);
            EXPECT_NE(room, static_cast<const void*>(given + 2));
            std::memcpy(room, sevens, 2);
            memory.GetBufferPtr(CFile::bufferCommit, 2);
        } else {
            memory.Write(sevens, 2);
        }
        EXPECT_EQ(memory.Data(), written) << lent;
        EXPECT_EQ(given[2], 3) << lent;
        EXPECT_EQ(memory.Detach(), written) << lent;
        EXPECT_EQ(memory.GetLength(), 0u);
        EXPECT_TRUE(memory.Data().empty());
    }
    // Nothing written: the bytes come out as given.
    CMemFile memory(given, sizeof(given));
    EXPECT_EQ(memory.Data(), std::vector<std::uint8_t>(std::begin(given), std::end(given)));
}
