// The commands' files under Windows' own rules where Wine is more lenient (RAMULET_TEST_WINDOWS_FILES, see
// platform/win/WindowsRulesDouble.h): links seen as links, reads that fail or stop short halfway, a file
// held open with delete sharing, access denied in a folder that carries the read-only attribute. In every
// case nothing outside the folder is touched, nothing is reported written that was not written whole, and
// no staging folder stays unless the message names it.
#include "HostControl.h"
#include "PublishTestFiles.h"

#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string Unix(const fs::path& path) { return "'" + UnixPath(path.wstring()) + "'"; }

void UnixShellOrFail(const std::string& script)
{
    std::string output;
    ASSERT_EQ(RunUnixShell(script, &output), 0) << script << ": " << output;
}

// A folder of the case's own, emptied from outside Wine, which would follow a link in it.
fs::path CaseFolder(const std::wstring& name)
{
    const fs::path folder = fs::path(TestFolder()) / L"host-verbs" / L"windows-rules" / name;
    fs::create_directories(folder);
    UnixShellOrFail("rm -rf " + Unix(folder) + " && mkdir -p " + Unix(folder));
    return folder;
}

Environment WindowsRules(const std::wstring& behaviours)
{
    if (behaviours.empty())
        return {};
    return { { L"RAMULET_TEST_WINDOWS_FILES", behaviours } };
}

std::vector<std::wstring> Publish(const fs::path& out, const std::vector<std::wstring>& more = {})
{
    std::vector<std::wstring> args { L"publish", L"--assets", SourcePath(L"node_modules"), L"--out", out.wstring(),
        L"--folder", L"pdf|docs", L"--allow-outside-files" };
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

bool HasStagingFolder(const fs::path& folder)
{
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().wstring().rfind(L".publishing-", 0) == 0)
            return true;
    }
    return false;
}

std::string Bytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

} // namespace

// Links where published files belong, as Windows shows them: marked by their attribute, and opened as
// themselves when asked to. Under Wine's own rules the link was followed; here only the attribute tells.
TEST(WindowsFileRules, LinksAreSeenAsLinksAtEveryLevelAndNothingOutsideIsTouched)
{
    const struct {
        const wchar_t* name;
        const char* link;  // made in the site, pointing outside it
        const char* target;
        bool refused;
    } cases[] = {
        { L"a file link at index.html", "index.html", "../outside/index.html", true },
        { L"a folder link where linked files go", "docs", "../outside", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fs::path(c.name).string());
        const fs::path parent = CaseFolder(L"links");
        const fs::path site = parent / L"site";
        const fs::path outside = parent / L"outside";
        fs::create_directories(site);
        fs::create_directories(outside);
        WriteBytes(outside / L"index.html", "someone else's page");
        WriteBytes(parent / L"guide.pdf", "%PDF the guide");
        UnixShellOrFail(std::string("ln -s ") + c.target + " " + Unix(site / c.link));
        const Files outsideBefore = Snapshot(outside);

        const HostRun run = RunHost(Publish(site, { L"--set-url", L"1=file://" + (parent / L"guide.pdf").wstring() }), WindowsRules(L"links"));
        EXPECT_EQ(run.exitCode, 1u) << run.err;
        EXPECT_NE(run.err.find("links to files or folders elsewhere"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.link), std::string::npos) << run.err;
        EXPECT_EQ(Snapshot(outside), outsideBefore);
        EXPECT_FALSE(HasStagingFolder(site));
        EXPECT_EQ(Names(parent), (std::set<std::wstring> { L"site", L"outside", L"guide.pdf" }));
    }

    // The folder itself a link (a junction to another drive, say): what lies below it is judged from where it
    // leads, and the publish goes in whole, leaving no staging folder and no journal.
    const fs::path parent = CaseFolder(L"linked-root");
    fs::create_directories(parent / L"real");
    UnixShellOrFail("ln -s real " + Unix(parent / L"site"));
    const HostRun run = RunHost(Publish(parent / L"site"), WindowsRules(L"links"));
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_TRUE(fs::exists(parent / L"real" / L"index.html"));
    EXPECT_FALSE(HasStagingFolder(parent / L"real"));
    EXPECT_EQ(Names(parent), (std::set<std::wstring> { L"site", L"real" }));
}

// A read that fails or ends halfway after the file opened (a dropped share, an online-only cloud file) is an
// error naming the file: nothing is published or written from a cut copy.
TEST(WindowsFileRules, AReadThatStopsHalfwayIsAnErrorAndNothingIsWrittenFromIt)
{
    const struct {
        const wchar_t* behaviour;
        const char* reason;
    } faults[] = {
        { L"fail-read=guide.pdf", "reading stopped after 50000 of its 100000 bytes: the network name is no longer available" },
        { L"short-read=guide.pdf", "it ended after 50000 of the 100000 bytes it had when it was opened" },
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fs::path(fault.behaviour).string());
        const fs::path parent = CaseFolder(L"reads");
        WriteBytes(parent / L"guide.pdf", Bytes(100000));
        const fs::path site = parent / L"site";
        const HostRun published = RunHost(Publish(site, { L"--set-url", L"1=file://" + (parent / L"guide.pdf").wstring() }),
            WindowsRules(fault.behaviour));
        EXPECT_EQ(published.exitCode, 1u) << published.err;
        EXPECT_NE(published.err.find("guide.pdf"), std::string::npos) << published.err;
        EXPECT_NE(published.err.find(fault.reason), std::string::npos) << published.err;
        EXPECT_EQ(published.err.find("copied"), std::string::npos) << published.err;
        EXPECT_FALSE(fs::exists(site));

        // A record read that way is not taken for a shorter one: resave refuses and writes nothing.
        WriteBytes(parent / L"menu.bin", ReadBytes(SourcePath(L"examples/menu-record.bin")));
        const std::wstring behaviour = std::wstring(fault.behaviour).replace(std::wstring(fault.behaviour).find(L"guide.pdf"), 9, L"menu.bin");
        const HostRun resaved = RunHost({ L"resave", (parent / L"menu.bin").wstring(), (parent / L"copy.bin").wstring() },
            WindowsRules(behaviour));
        EXPECT_EQ(resaved.exitCode, 1u) << resaved.err;
        EXPECT_NE(resaved.err.find("menu.bin"), std::string::npos) << resaved.err;
        EXPECT_FALSE(fs::exists(parent / L"copy.bin"));
    }
}

namespace {

// Every command that reads a record, the host's and the tool's, with what it writes; a status of 2 is check's
// for an input it cannot check.
struct RecordReader {
    std::wstring program;
    std::vector<std::wstring> args;
    unsigned read;     // the exit status when the record is read
    unsigned refused;  // and when it cannot be
    fs::path output;   // what it writes, when it writes a file
};

std::vector<RecordReader> RecordReaders(const fs::path& record, const fs::path& folder)
{
    const std::wstring host = TestFolder() + L"corvane-host.exe";
    const std::wstring tool = TestFolder() + L"ramulet-inspect.exe";
    return {
        { host, { L"show", L"urls", L"--record", record.wstring() }, 0, 1, {} },
        { host, { L"resave", record.wstring(), (folder / L"copy.bin").wstring() }, 0, 1, folder / L"copy.bin" },
        { host, Publish(folder / L"site", { L"--record", record.wstring(), L"--allow-missing-files" }), 0, 1, folder / L"site" },
        { host, { L"preview", L"--out", (folder / L"menu.png").wstring(), L"--record", record.wstring() }, 0, 1, folder / L"menu.png" },
        { tool, { L"record", record.wstring() }, 0, 1, {} },
        // The example links a file beside it that is not there.
        { tool, { L"check", record.wstring() }, 1, 2, {} },
        { tool, { L"add-pages", record.wstring(), L"--site", SourcePath(L"examples/site.xml") }, 0, 1, {} },
    };
}

} // namespace

// A record or a site text that another program holds open a moment without sharing is read once it lets go,
// as files are written: the host's commands and the tool's alike.
TEST(WindowsFileRules, AnInputHeldOpenAMomentIsReadOnceItIsFree)
{
    const std::wstring tool = TestFolder() + L"ramulet-inspect.exe";
    const std::wstring host = TestFolder() + L"corvane-host.exe";
    const struct {
        std::wstring program;
        std::vector<std::wstring> args;
        const wchar_t* behaviour;
    } cases[] = {
        { host, { L"show", L"css", L"--record", SourcePath(L"examples/menu-record.bin") }, L"busy=menu-record.bin" },
        { tool, { L"record", SourcePath(L"examples/menu-record.bin") }, L"busy=menu-record.bin" },
        { tool, { L"site", SourcePath(L"examples/site.xml") }, L"busy=site.xml" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fs::path(c.args[0]).string());
        const HostRun run = CRunningHost(c.program, c.args, WindowsRules(c.behaviour), std::wstring()).Finish();
        EXPECT_EQ(run.exitCode, 0u) << run.err;
        EXPECT_FALSE(run.out.empty());
    }
    const fs::path parent = CaseFolder(L"held-record");
    WriteBytes(parent / L"menu.bin", ReadBytes(SourcePath(L"examples/menu-record.bin")));
    for (const RecordReader& reader : RecordReaders(parent / L"menu.bin", parent)) {
        SCOPED_TRACE(fs::path(reader.args[0]).string());
        const HostRun run = CRunningHost(reader.program, reader.args, WindowsRules(L"busy=menu.bin"), std::wstring()).Finish();
        EXPECT_EQ(run.exitCode, reader.read) << run.err;
        EXPECT_TRUE(reader.output.empty() || fs::exists(reader.output));
    }
}


// The record is read as the commands take it, through the same rules as a whole file: a read that fails or
// ends halfway is an error naming the file and how far it got, for every command, and nothing is written.
TEST(WindowsFileRules, EveryCommandRefusesARecordCutHalfway)
{
    const fs::path parent = CaseFolder(L"record-reads");
    const std::string example = ReadBytes(SourcePath(L"examples/menu-record.bin"));
    WriteBytes(parent / L"menu.bin", example);
    const std::string size = std::to_string(example.size());
    const std::string half = std::to_string(example.size() / 2);
    const struct {
        const wchar_t* behaviour;
        std::string reason;
    } faults[] = {
        { L"fail-read=menu.bin", "reading stopped after " + half + " of its " + size + " bytes: the network name is no longer available" },
        { L"short-read=menu.bin", "it ended after " + half + " of the " + size + " bytes it had when it was opened" },
    };
    for (const auto& fault : faults) {
        for (const RecordReader& reader : RecordReaders(parent / L"menu.bin", parent)) {
            SCOPED_TRACE(fs::path(fault.behaviour).string() + " " + fs::path(reader.args[0]).string());
            const HostRun run = CRunningHost(reader.program, reader.args, WindowsRules(fault.behaviour), std::wstring()).Finish();
            EXPECT_EQ(run.exitCode, reader.refused) << run.err;
            EXPECT_NE(run.err.find((parent / L"menu.bin").string() + ": cannot read the record: " + fault.reason), std::string::npos)
                << run.err;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(Names(parent), std::set<std::wstring> { L"menu.bin" });
        }
    }
}

// A record followed by a large tail: the tail is counted from the file's size, not read, so that a read that
// would fail in it is never made; every command reads the record and names the bytes after it.
TEST(WindowsFileRules, TheBytesAfterARecordAreCountedWithoutBeingRead)
{
    const fs::path parent = CaseFolder(L"record-tail");
    const std::string example = ReadBytes(SourcePath(L"examples/menu-record.bin"));
    constexpr size_t kTail = 4 << 20;
    WriteBytes(parent / L"tail.bin", example + Bytes(kTail));
    const std::string warning = (parent / L"tail.bin").string() + ": warning: " + std::to_string(kTail) + " bytes after the record are not read";
    for (const RecordReader& reader : RecordReaders(parent / L"tail.bin", parent)) {
        SCOPED_TRACE(fs::path(reader.args[0]).string());
        const HostRun run = CRunningHost(reader.program, reader.args, WindowsRules(L"fail-read=tail.bin"), std::wstring()).Finish();
        EXPECT_EQ(run.exitCode, reader.read) << run.err;
        EXPECT_NE(run.err.find(warning), std::string::npos) << run.err;
        EXPECT_TRUE(reader.output.empty() || fs::exists(reader.output));
    }
    // What is written back is the record alone.
    EXPECT_EQ(ReadBytes(parent / L"copy.bin"), example);
}

// A record is stored into the file beside its target as the module makes it: a full disk ends the command
// with the reason, the old file stays as it was and no new file stays beside it. A large record meets it inside
// the module's store, a fresh one at the archive's last write, and the tool's record as its bytes are written.
TEST(WindowsFileRules, AStoreOnAFullDiskLeavesTheOldFileAndNothingBeside)
{
    const fs::path parent = CaseFolder(L"full-disk");
    RecordBytes large;
    constexpr int kItems = 3000;
    large.Version(101).ItemCount(kItems);
    for (int i = 0; i < kItems; ++i)
        large.Item(u"Page " + std::u16string(20, u'x'), u"https://www.example.com/pages/page.html", 0, 0);
    large.Fields().Breakpoints({});
    ASSERT_GT(large.bytes.size(), 3u * 64 * 1024);
    WriteBytes(parent / L"large.bin", std::string(large.bytes.begin(), large.bytes.end()));
    const std::wstring host = TestFolder() + L"corvane-host.exe";
    const struct {
        std::wstring program;
        std::vector<std::wstring> args;
    } stores[] = {
        { host, { L"resave", (parent / L"large.bin").wstring(), (parent / L"out.bin").wstring() } },
        { host, { L"new", (parent / L"out.bin").wstring() } },
        { TestFolder() + L"ramulet-inspect.exe", { L"new", (parent / L"out.bin").wstring(), L"--from-site", SourcePath(L"examples/site.xml") } },
    };
    for (const auto& store : stores) {
        SCOPED_TRACE(fs::path(store.args[0]).string());
        WriteBytes(parent / L"out.bin", "the old file");
        const HostRun run = CRunningHost(store.program, store.args, WindowsRules(L"full=out.bin"), std::wstring()).Finish();
        EXPECT_EQ(run.exitCode, 1u) << run.err;
        EXPECT_NE(run.err.find((parent / L"out.bin").string() + ": cannot write the record: the disk is full"), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes(parent / L"out.bin"), "the old file");
        EXPECT_EQ(Names(parent), (std::set<std::wstring> { L"large.bin", L"out.bin" }));
    }
}
