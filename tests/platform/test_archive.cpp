#include "ArchiveBytes.h"

#include "platform/MapStringToString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "ramulet-archive-test.bin";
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
    std::filesystem::remove(path);
}
