/*
 * Runs the host program's record and link commands and judges them from outside, by exit code,
 * output text and the bytes left on disk. Cases that need files work in a temporary folder: new
 * makes a valid record there, and that file is then saved again, cut short or aimed at a protected
 * target. Most checks on files need that first record, so its creation is asserted before anything
 * else.
 */
#include "PublishTestFiles.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Creating an existing folder is no error, but the name is the same each time, so two of these
// must not be alive at once over one TestFolder(): the first to go would delete the other's files.
struct TempFolder {
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path { fs::path(TestFolder()) / "host-test" };
};

} // namespace

TEST(HostRecords, NewWritesTheRecordAndResaveKeepsItByteForByte)
{
    TempFolder temp;
    const auto fresh = temp.path / "fresh.bin";
    const auto copy = temp.path / "copy.bin";
    HostRun run = RunHost({ L"new", fresh.wstring() });
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    const std::string bytes = ReadBytes(fresh);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x65\0\0\0\x02\0", 6)); // version 101, two top-level items

    run = RunHost({ L"resave", fresh.wstring(), copy.wstring() });
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(ReadBytes(copy), bytes);
}

TEST(HostRecords, ResaveOfATruncatedRecordNamesTheOffsetAndWritesNothing)
{
    TempFolder temp;
    const auto fresh = temp.path / "fresh.bin";
    const auto shortFile = temp.path / "short.bin";
    const auto out = temp.path / "out.bin";
    ASSERT_EQ(RunHost({ L"new", fresh.wstring() }).exitCode, 0u);
    const std::string bytes = ReadBytes(fresh);
    // The cut is the end of the short file, so the offset named in the message has to be 100 as
    // well.
    WriteBytes(shortFile, bytes.substr(0, 100));

    const HostRun run = RunHost({ L"resave", shortFile.wstring(), out.wstring() });
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_NE(run.err.find("short.bin"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("byte offset 100"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
    EXPECT_FALSE(fs::exists(out));

    EXPECT_EQ(RunHost({ L"resave", (temp.path / "missing.bin").wstring(), out.wstring() }).exitCode, 1u);
    EXPECT_FALSE(fs::exists(out));
}

// A read-only record is kept as it is, as Windows keeps it: neither new nor resave writes over it (Wine would
// replace it), and nothing is left beside it.
TEST(HostRecords, AReadOnlyRecordIsNotWrittenOverAndTheReasonIsNamed)
{
    TempFolder temp;
    const auto kept = temp.path / "kept.bin";
    const auto fresh = temp.path / "fresh.bin";
    ASSERT_EQ(RunHost({ L"new", fresh.wstring() }).exitCode, 0u);
    const std::string protectedBytes = "the designer's own";
    WriteBytes(kept, protectedBytes);
    ASSERT_TRUE(SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_READONLY));
    // The protected file is the destination in both command lines, and resave gets a valid source,
    // so the refusal concerns the target.
    const std::vector<std::wstring> writes[] = { { L"new", kept.wstring() }, { L"resave", fresh.wstring(), kept.wstring() } };
    for (const auto& args : writes) {
        const HostRun run = RunHost(args);
        EXPECT_EQ(run.exitCode, 1u) << args[0];
        EXPECT_NE(run.err.find("kept.bin: cannot write the record: the file is read-only"), std::string::npos) << run.err;
        EXPECT_TRUE(ReadBytes(kept) == protectedBytes) << args[0] << " wrote over a read-only record";
    }
    // The folder is removed when temp goes out of scope, and Windows can refuse to delete a
    // read-only file. The loop uses EXPECT, so a failed check still gets here.
    SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_NORMAL);
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(temp.path))
        names.push_back(entry.path().filename().wstring());
    EXPECT_EQ(names.size(), 2u) << "a file was left beside the record";
}

TEST(HostShowUrls, PrintsEveryLinkAfterOptionsInOrder)
{
    HostRun run = RunHost({ L"show", L"urls", L"--set-url", L"0=\u00FCber \"x\"", L"--set-url=2=" });
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    const std::string home = "\"https://www.corvane.com/\"";
    // The literal is split after \xBC because the b that follows would otherwise be read as
    // another hex digit.
    std::string expected = "[\"\xC3\xBC" "ber \\\"x\\\"\",\"\",\"\"";
    // Links 3 to 21 of the 22: an empty entry is a category or sub-category, which has no link,
    // and h is a default link. Links 0 to 2 are already in expected, with 0 and 2 set by the
    // options.
    const char* rest[] = { "h", "h", "h", "", "h", "h", "h", "h", "", "", "h", "h", "h", "h", "", "h", "h", "h", "h" };
    for (const char* r : rest)
        expected += "," + (*r ? home : std::string("\"\""));
    expected += "]\n";
    EXPECT_EQ(run.out, expected);

    EXPECT_NE(RunHost({ L"show", L"urls", L"--set-url", L"x=1" }).exitCode, 0u);
    EXPECT_NE(RunHost({ L"show", L"urls", L"--bogus", L"1" }).exitCode, 0u);
    EXPECT_NE(RunHost({ L"show", L"urls", L"--record" }).exitCode, 0u);
}
