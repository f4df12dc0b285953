// What the host refuses or warns of before it acts: files that are no records, picture names that are no PNG
// names, output folders that are a root or the home folder, links that run script, and the leftovers of writes
// that were killed.
#include "HostControl.h"
#include "PublishTestFiles.h"

#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

void WriteRecord(const fs::path& path, const RecordBytes& record)
{
    WriteBytes(path, std::string(record.bytes.begin(), record.bytes.end()));
}

RecordBytes RecordOfVersion(int version)
{
    RecordBytes record;
    record.Version(version).ItemCount(1).Item(u"Home", u"index.html", 0, 0).Fields();
    if (version > 100)
        record.Breakpoints({});
    return record;
}

std::vector<std::wstring> Publish(const fs::path& out)
{
    return { L"publish", L"--assets", SourcePath(L"node_modules"), L"--out", out.wstring() };
}

} // namespace

// A newer program's record reads as this version's, but is not written back: what that program stored after the
// map would be lost. Bytes after a whole record are named; a file of something else is refused from its start.
TEST(InputChecks, ARecordIsReadByItsVersionAndANewerOneIsNotWrittenBack)
{
    const fs::path folder = FreshFolder(L"record-versions");
    // A gibibyte of zeros, held by the file system without its bytes.
    const auto sparse = [&](const wchar_t* name, const std::string& start) {
        WriteBytes(folder / name, start);
        HANDLE file = CreateFileW((folder / name).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        LARGE_INTEGER end {};
        end.QuadPart = LONGLONG(1) << 30;
        DWORD returned = 0;
        DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
        EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
        CloseHandle(file);
    };
    const RecordBytes current = RecordOfVersion(101);
    const std::string currentBytes(current.bytes.begin(), current.bytes.end());
    sparse(L"zeros.bin", "");
    WriteBytes(folder / L"minus-one.bin", std::string(4, '\xFF') + "something else");
    WriteRecord(folder / L"newer.bin", RecordOfVersion(102));
    RecordBytes newest = RecordOfVersion(7000);
    newest.Int(42).String(u"a newer setting");  // 4 bytes, and 3 + 1 + 2 * 15
    WriteRecord(folder / L"newest.bin", newest);
    WriteRecord(folder / L"older.bin", RecordOfVersion(100));
    WriteRecord(folder / L"current.bin", current);
    WriteBytes(folder / L"trailing.bin", currentBytes + "xyz");
    WriteBytes(folder / L"short.bin", std::string("\x65\0", 2));

    const struct {
        const wchar_t* name;
        const char* error;     // null: it loads
        const char* warning;   // what reading it says after the path, or null
        const char* resaved;   // why resave refuses after the path, or null
    } cases[] = {
        { L"zeros.bin", "not a tree menu record: it starts with 0 where a record's version (1 or higher) stands", nullptr, nullptr },
        { L"minus-one.bin", "not a tree menu record: it starts with -1 where", nullptr, nullptr },
        { L"short.bin", "the record ends early at byte offset 2", nullptr, nullptr },
        { L"older.bin", nullptr, nullptr, nullptr },
        { L"current.bin", nullptr, nullptr, nullptr },
        { L"trailing.bin", nullptr, "warning: 3 bytes after the record are not read", nullptr },
        { L"newer.bin", nullptr, nullptr,
            "the record is of version 102, newer than this program's 101: written back as version 101 it would lose "
            "what the newer program stored after the breakpoint map" },
        { L"newest.bin", nullptr,
            "warning: 38 bytes after the record are not read (what a record of version 7000 stores beyond version 101)",
            "the record is of version 7000, newer than this program's 101" },
    };
    for (const auto& c : cases) {
        const std::string name = fs::path(c.name).string();
        const std::string path = (folder / c.name).string();
        const HostRun shown = RunHost({ L"show", L"urls", L"--record", (folder / c.name).wstring() });
        const HostRun resaved = RunHost({ L"resave", (folder / c.name).wstring(), (folder / L"out.bin").wstring() });
        if (c.error) {
            for (const HostRun& run : { shown, resaved }) {
                EXPECT_EQ(run.exitCode, 1u) << name << ": " << run.err;
                EXPECT_EQ(run.out, "") << name;
                EXPECT_NE(run.err.find(path + ": " + c.error), std::string::npos) << name << ": " << run.err;
            }
            EXPECT_FALSE(fs::exists(folder / L"out.bin")) << name;
            continue;
        }
        EXPECT_EQ(shown.exitCode, 0u) << name << ": " << shown.err;
        EXPECT_EQ(shown.out, "[\"index.html\"]\n") << name;
        EXPECT_EQ(shown.err, c.warning ? path + ": " + c.warning + "\n" : "") << name;
        if (c.resaved) {
            EXPECT_EQ(resaved.exitCode, 1u) << name << ": " << resaved.err;
            EXPECT_NE(resaved.err.find(path + ": " + c.resaved), std::string::npos) << name << ": " << resaved.err;
            EXPECT_FALSE(fs::exists(folder / L"out.bin")) << name;
        } else {
            EXPECT_EQ(resaved.exitCode, 0u) << name << ": " << resaved.err;
            EXPECT_EQ(ReadBytes(folder / L"out.bin").substr(0, 4), std::string("\x65\0\0\0", 4)) << name;
            fs::remove(folder / L"out.bin");
        }
    }
}

TEST(InputChecks, PreviewWritesOnlyUnderAPngName)
{
    const fs::path folder = FreshFolder(L"preview-names");
    for (const wchar_t* name : { L"p.jpg", L"p", L"p.png.jpg", L".png" }) {
        const HostRun run = RunHost({ L"preview", L"--out", (folder / name).wstring() });
        EXPECT_EQ(run.exitCode, 1u) << run.err;
        EXPECT_NE(run.err.find("does not end in .png"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(Names(folder).empty());
    const HostRun run = RunHost({ L"preview", L"--out", (folder / L"P.PNG").wstring() });
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(ReadBytes(folder / L"P.PNG").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

// The root and the home folder stand here for themselves: a drive letter for a folder of the test's, and the
// home folders that the test's environment names.
TEST(InputChecks, PublishRefusesARootOrTheHomeFolderItself)
{
    const fs::path folder = FreshFolder(L"publish-roots");
    fs::create_directories(folder / L"drive");
    fs::create_directories(folder / L"profile");
    // Wine sets the variable of the Unix home itself in every process, so only the profile stands in here.
    const Environment homes { { L"USERPROFILE", (folder / L"profile").wstring() } };
    for (const fs::path& home : { folder / L"profile", folder / L"profile" / L"." }) {
        const HostRun run = CRunningHost(Publish(home), homes).Finish();
        EXPECT_EQ(run.exitCode, 1u) << run.err;
        EXPECT_NE(run.err.find("it is your home folder"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(Names(folder / L"profile").empty());
    EXPECT_EQ(Names(folder), (std::set<std::wstring> { L"drive", L"profile" }));
    // A folder inside the home folder is the place for a page.
    const HostRun inside = CRunningHost(Publish(folder / L"profile" / L"site"), homes).Finish();
    EXPECT_EQ(inside.exitCode, 0u) << inside.err;

    // A drive's root however many separators follow, also for a host whose current folder is on that drive
    // (where the drive's letter and colon alone name that folder).
    fs::create_directories(folder / L"here");
    const std::wstring letter = folder.wstring().substr(0, 2);
    for (const std::wstring& root : { letter + L"\\", letter + L"\\\\", letter + L"/" }) {
        const HostRun run = CRunningHost(TestFolder() + L"corvane-host.exe", Publish(root), {}, (folder / L"here").wstring()).Finish();
        EXPECT_EQ(run.exitCode, 1u) << run.err;
        EXPECT_NE(run.err.find(": cannot publish into it: it is the root of a drive"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(Names(folder / L"here").empty()) << "the root was taken for the current folder";
    fs::remove_all(folder / L"here");

    const wchar_t* drive = L"R:";
    if (!DefineDosDeviceW(0, drive, (folder / L"drive").c_str()))
        GTEST_SKIP() << "no drive letter can be defined here: error " << GetLastError();
    // In every spelling Windows takes for it, and a network share's root as a drive's.
    const struct {
        const wchar_t* root;
        const char* error;
    } roots[] = {
        { L"R:\\", "R:\\: cannot publish into it: it is the root of a drive" },
        { L"\\\\?\\R:\\", ": cannot publish into it: it is the root of a drive" },
        { L"\\\\?\\R:", ": cannot publish into it: it is the root of a drive" },
        { L"\\\\.\\R:\\", ": cannot publish into it: it is the root of a drive" },
        { L"//?/R:/", ": cannot publish into it: it is the root of a drive" },
        { L"\\\\nowhere\\share", "\\\\nowhere\\share: cannot publish into it: it is the root of a network share" },
        { L"\\\\nowhere\\share\\", ": cannot publish into it: it is the root of a network share" },
        { L"//nowhere/share", ": cannot publish into it: it is the root of a network share" },
        { L"\\\\?\\UNC\\nowhere\\share", ": cannot publish into it: it is the root of a network share" },
    };
    std::vector<HostRun> runs;
    for (const auto& root : roots)
        runs.push_back(RunHost(Publish(root.root)));
    DefineDosDeviceW(DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE, drive, (folder / L"drive").c_str());
    for (size_t i = 0; i < runs.size(); ++i) {
        const std::string root = fs::path(roots[i].root).string();
        EXPECT_EQ(runs[i].exitCode, 1u) << root << ": " << runs[i].err;
        EXPECT_NE(runs[i].err.find(roots[i].error), std::string::npos) << root << ": " << runs[i].err;
    }
    EXPECT_TRUE(Names(folder / L"drive").empty());
}

// A browser drops tabs and line breaks anywhere in a link and controls and spaces before it, and matches the
// scheme in any case. The page ends a link at a terminator, but the record holds the whole text.
TEST(InputChecks, PublishWarnsOfLinksThatRunScriptByTheWholeStoredText)
{
    const fs::path folder = FreshFolder(L"script-links");
    const struct {
        std::u16string link;
        bool warned;
    } cases[] = {
        { std::u16string(u"java\0script:alert(1)", 20), true },
        { u"\x01 JaVa\tScr\nipt:alert(1)", true },
        { u"VBScript:MsgBox(1)", true },
        { u"  data:text/html,<script>alert(1)</script>", true },
        { std::u16string(u"\0data:text/html,x", 17), true },
        { u"&#106;avascript:alert(1)", false },
        { u"javascript", false },
        { u"datafile:x", false },
        { u"index.html#javascript:alert(1)", false },
    };
    RecordBytes record;
    record.Version(101).ItemCount(static_cast<std::uint32_t>(std::size(cases)));
    for (const auto& c : cases)
        record.Item(u"Item", c.link, 0, 0);
    record.Fields().Breakpoints({});
    WriteRecord(folder / L"menu.bin", record);

    std::vector<std::wstring> args = Publish(folder / L"site");
    args.push_back(L"--record");
    args.push_back((folder / L"menu.bin").wstring());
    const HostRun run = RunHost(args);
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const bool warned = run.err.find("publish: warning: link " + std::to_string(i) + " ") != std::string::npos;
        EXPECT_EQ(warned, cases[i].warned) << "link " << i << ": " << run.err;
    }
    // What the page holds: each link up to its terminator, with & and " as references.
    const std::string page = ReadBytes(folder / L"site" / L"index.html");
    EXPECT_NE(page.find("<a href=\"java\" target=\"_self\">"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"\" target=\"_self\">"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"&amp;#106;avascript:alert(1)\" target=\"_self\">"), std::string::npos);
}

TEST(InputChecks, AWriteRemovesTheLeftoversOfKilledWritesToItsTarget)
{
    const fs::path folder = FreshFolder(L"leftovers");
    const std::set<std::wstring> kept { L"menu.bin.writing-0123456789ABCDEG",
        L"menu.bin.writing-0123456789ABCDEF0", L"other.bin.writing-0123456789ABCDEF", L"menu.bin.writing-" };
    for (const std::wstring& name : kept)
        WriteBytes(folder / name, "someone's");
    WriteBytes(folder / L"menu.bin.writing-0123456789ABCDEF", std::string(100000, 'x'));
    fs::create_directories(folder / L"menu.bin.writing-1111111111111111");
    // A write still under way holds its file unshared.
    WriteBytes(folder / L"menu.bin.writing-FEDCBA9876543210", "half");
    HANDLE underWay = CreateFileW((folder / L"menu.bin.writing-FEDCBA9876543210").c_str(), GENERIC_WRITE, 0, nullptr,
        OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(underWay, INVALID_HANDLE_VALUE);

    const HostRun run = RunHost({ L"new", (folder / L"menu.bin").wstring() });
    CloseHandle(underWay);
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    std::set<std::wstring> expected = kept;
    expected.insert({ L"menu.bin", L"menu.bin.writing-1111111111111111", L"menu.bin.writing-FEDCBA9876543210" });
    EXPECT_EQ(Names(folder), expected);
    for (const std::wstring& name : kept)
        EXPECT_EQ(ReadBytes(folder / name), "someone's") << fs::path(name).string();

    // Once nothing holds it, the next write takes it away too.
    ASSERT_EQ(RunHost({ L"new", (folder / L"menu.bin").wstring() }).exitCode, 0u);
    expected.erase(L"menu.bin.writing-FEDCBA9876543210");
    EXPECT_EQ(Names(folder), expected);
}
