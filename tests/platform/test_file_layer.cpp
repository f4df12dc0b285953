// Files read and written as they go through the file layer: a file written beside its target takes the
// target's place only when committed, and an archive over an input file reads only what it takes.
#include "platform/Archive.h"
#include "platform/FileLayer.h"
#include "tests/helpers/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(FileLayer, AFileWrittenBesideTakesTheTargetsPlaceOnlyWhenCommitted)
{
    const CTemporaryFolder folder("ramulet-file-layer");
    const fs::path target = folder / "menu.bin";
    const std::u16string path = target.u16string();
    const struct {
        const char* name;
        bool commit;
        bool (*goOn)();
        FileWriteResult::End end;
        const char* left;
    } cases[] = {
        { "given up", false, nullptr, FileWriteResult::failed, "old" },
        { "interrupted at the end", true, [] { return false; }, FileWriteResult::interrupted, "old" },
        { "committed", true, [] { return true; }, FileWriteResult::written, "new bytes" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(target, "old");
        {
            CFileBeside file;
            ASSERT_TRUE(file.OpenBeside(path.c_str()).IsEmpty());
            file.Write("new ", 4);
            file.Write("bytes", 5);
            // Beside it, under a name of its own, while it is written.
            const std::set<std::string> during = Names(folder.Path());
            ASSERT_EQ(during.size(), 2u);
            EXPECT_EQ(during.rbegin()->rfind("menu.bin.writing-", 0), 0u);
            EXPECT_EQ(during.rbegin()->size(), std::string("menu.bin.writing-").size() + 16);
            EXPECT_EQ(Read(target), "old");
            if (c.commit) {
                EXPECT_EQ(file.Commit(c.goOn).end, c.end);
            }
        }
        EXPECT_EQ(Read(target), c.left);
        EXPECT_EQ(Names(folder.Path()), std::set<std::string> { "menu.bin" });
    }
}

TEST(FileLayer, AnArchiveOverAnInputFileReadsOnlyWhatItTakesAndCountsTheRest)
{
    const CTemporaryFolder folder("ramulet-file-layer");
    const fs::path input = folder / "record.bin";
    // An int, a string (the wide mark, its length, two units) and a tail far larger than the archive's buffer.
    const std::string taken = std::string("\x65\0\0\0", 4) + "\xFF\xFE\xFF\x02" + std::string("H\0i\0", 4);
    const size_t tail = 4 << 20;
    Write(input, taken + std::string(tail, 't'));
    CInputFile file;
    EXPECT_EQ(file.OpenUpTo(input.u16string().c_str(), 1000), CString(u"it holds 4194316 bytes, more than the 1000 it can have"));
    ASSERT_TRUE(file.OpenUpTo(input.u16string().c_str(), UINT64_MAX).IsEmpty());
    unsigned char start[4] = {};
    ASSERT_EQ(file.ReadStart(start, sizeof start), 4u);
    EXPECT_EQ(start[0], 0x65);
    CArchive ar(&file, CArchive::load);
    int version = 0;
    CString text;
    ar >> version >> text;
    EXPECT_EQ(version, 101);
    EXPECT_EQ(text, CString(u"Hi"));
    EXPECT_EQ(ar.GetBytesLeft(), tail);
    EXPECT_LE(file.GetPosition(), DWORD_PTR(1) << 20);
    EXPECT_TRUE(file.Problem().IsEmpty());
}

// A string that claims more than the file has left cannot be whole: the load ends with the error at the file's
// end, where reading it would have ended, without reading there.
TEST(FileLayer, AStringLongerThanTheRestOfTheFileEndsAtTheEndUnread)
{
    const CTemporaryFolder folder("ramulet-file-layer");
    const fs::path input = folder / "junk.bin";
    const size_t size = 4 << 20;
    Write(input, std::string(size, '\xFF'));
    CInputFile file;
    ASSERT_TRUE(file.OpenUpTo(input.u16string().c_str(), UINT64_MAX).IsEmpty());
    CArchive ar(&file, CArchive::load);
    CString text;
    try {
        ar >> text;
        ADD_FAILURE() << "the string was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(e.m_nPosition, size);
    }
    EXPECT_LE(file.GetPosition(), DWORD_PTR(1) << 20);
}
