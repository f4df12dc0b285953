// The commands' files under Windows' own rules where Wine is more lenient (RAMULET_TEST_WINDOWS_FILES, see
// platform/win/WindowsRulesDouble.h): links seen as links, reads that fail or stop short halfway, a file
// held open with delete sharing, access denied in a folder that carries the read-only attribute. In every
// case nothing outside the folder is touched, nothing is reported written that was not written whole, and
// no staging folder stays unless the message names it.
#include "HostControl.h"
#include "PublishTestFiles.h"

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
}

// The module's tool reads its inputs through the same layer: a JSON text or a site text cut halfway is refused
// with the reason, and no record is written or printed from it.
TEST(WindowsFileRules, TheToolRefusesAnInputCutHalfway)
{
    const fs::path parent = CaseFolder(L"tool-reads");
    const std::wstring tool = TestFolder() + L"ramulet-inspect.exe";
    const HostRun json = CRunningHost(tool, { L"record", SourcePath(L"examples/menu-record.bin") }, {}, std::wstring()).Finish();
    ASSERT_EQ(json.exitCode, 0u) << json.err;
    WriteBytes(parent / L"menu.json", json.out);
    WriteBytes(parent / L"site.xml", ReadBytes(SourcePath(L"examples/site.xml")));
    const struct {
        std::vector<std::wstring> args;
        const wchar_t* behaviour;
        const char* file;
    } cases[] = {
        { { L"import", (parent / L"menu.json").wstring(), (parent / L"out.bin").wstring() }, L"fail-read=menu.json", "menu.json" },
        { { L"new", (parent / L"out.bin").wstring(), L"--from-site", (parent / L"site.xml").wstring() }, L"short-read=site.xml", "site.xml" },
        { { L"add-pages", SourcePath(L"examples/menu-record.bin"), L"--site", (parent / L"site.xml").wstring() }, L"fail-read=site.xml",
            "site.xml" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fs::path(c.args[0]).string());
        const HostRun run = CRunningHost(tool, c.args, WindowsRules(c.behaviour), std::wstring()).Finish();
        EXPECT_EQ(run.exitCode, 1u) << run.err;
        EXPECT_NE(run.err.find(c.file), std::string::npos) << run.err;
        EXPECT_TRUE(run.err.find("reading stopped after") != std::string::npos || run.err.find("it ended after") != std::string::npos)
            << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(parent / L"out.bin"));
    }
}

// Access denied in a folder that carries the read-only attribute, as Documents and Desktop do on Windows:
// the message gives the system's reason, not the attribute, which Windows does not refuse writes for.
TEST(WindowsFileRules, AccessDeniedInAFolderMarkedReadOnlyIsNotBlamedOnTheAttribute)
{
    const fs::path parent = CaseFolder(L"denied");
    const fs::path documents = parent / L"Documents";
    fs::create_directories(documents);
    const std::wstring host = TestFolder() + L"corvane-host.exe";
    const std::wstring tool = TestFolder() + L"ramulet-inspect.exe";
    const std::vector<std::pair<std::wstring, std::vector<std::wstring>>> commands = {
        { host, { L"new", (documents / L"menu.bin").wstring() } },
        { host, { L"resave", SourcePath(L"examples/menu-record.bin"), (documents / L"menu.bin").wstring() } },
        { host, Publish(documents / L"site") },
        { tool, { L"new", (documents / L"menu.bin").wstring(), L"--from-site", SourcePath(L"examples/site.xml") } },
    };
    for (const auto& [program, args] : commands) {
        SCOPED_TRACE(fs::path(program).filename().string() + " " + fs::path(args[0]).string());
        const HostRun run = CRunningHost(program, args, WindowsRules(L"denied=Documents"), std::wstring()).Finish();
        EXPECT_EQ(run.exitCode, 1u) << run.err;
        EXPECT_NE(run.err.find("permission denied"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("read-only"), std::string::npos) << run.err;
        EXPECT_TRUE(fs::is_empty(documents));
    }
}

// A name with a ":" after the drive names a stream of another file on NTFS: it is refused before anything
// is written, by the host and the module's tool alike.
TEST(WindowsFileRules, AStreamNameIsRefusedAndNothingIsWritten)
{
    const fs::path parent = CaseFolder(L"streams");
    const std::wstring stream = (parent / L"out.bin").wstring() + L":stream";
    const std::vector<std::vector<std::wstring>> commands = {
        { L"new", stream },
        { L"resave", SourcePath(L"examples/menu-record.bin"), stream },
        { L"preview", L"--out", (parent / L"out.png").wstring() + L":stream.png" },
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(fs::path(command[0]).string());
        const HostRun run = RunHost(command);
        EXPECT_EQ(run.exitCode, 1u) << run.err;
        EXPECT_NE(run.err.find("names a stream of another file"), std::string::npos) << run.err;
        EXPECT_TRUE(fs::is_empty(parent));
    }
    const HostRun tool = CRunningHost(TestFolder() + L"ramulet-inspect.exe",
        { L"new", stream, L"--from-site", SourcePath(L"examples/site.xml") }, {}, std::wstring()).Finish();
    EXPECT_EQ(tool.exitCode, 1u) << tool.err;
    EXPECT_NE(tool.err.find("names a stream of another file"), std::string::npos) << tool.err;
    EXPECT_TRUE(fs::is_empty(parent));
}

// The published page held open with delete sharing, as a browser or a viewer holds it: its old copy moved
// out and deleted keeps its name until the holder lets go, so the staging folder cannot go at once. The
// publish says so, and the next publish removes what stayed.
TEST(WindowsFileRules, AStagingFolderThatCannotGoYetIsNamedAndTheNextPublishRemovesIt)
{
    const fs::path parent = CaseFolder(L"held");
    const fs::path site = parent / L"site";
    ASSERT_EQ(RunHost(Publish(site)).exitCode, 0u);
    HANDLE held = CreateFileW((site / L"index.html").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const HostRun first = RunHost(Publish(site, { L"--title", L"Second" }));
    CloseHandle(held);
    EXPECT_EQ(first.exitCode, 0u) << first.err;
    if (HasStagingFolder(site))
        EXPECT_NE(first.err.find("could not be removed yet"), std::string::npos) << first.err;
    else
        EXPECT_EQ(first.err, "");
    EXPECT_NE(ReadBytes(site / L"index.html").find("Second"), std::string::npos);

    // What an earlier program left when its marker went first: a staging folder's name and its empty folders.
    fs::create_directories(site / L".publishing-00000000DEADBEEF" / L"old");
    fs::create_directories(site / L".publishing-00000000DEADBEEF" / L"new");
    const HostRun second = RunHost(Publish(site, { L"--title", L"Third" }));
    EXPECT_EQ(second.exitCode, 0u) << second.err;
    EXPECT_FALSE(HasStagingFolder(site));
}

// A link planted at the name a killed write leaves beside its target is not that write's leftover: the next
// write to the target removes only regular files of that name, so what the link points to stays, with the
// system's rules and with Windows'.
TEST(WindowsFileRules, ALinkAtALeftoverNameIsNotRemovedNorWhatItPointsTo)
{
    for (const wchar_t* behaviours : { L"", L"links" }) {
        SCOPED_TRACE(fs::path(behaviours).string());
        const fs::path parent = CaseFolder(L"leftover-link");
        const fs::path outside = parent / L"outside";
        const fs::path folder = parent / L"records";
        fs::create_directories(outside);
        fs::create_directories(folder);
        WriteBytes(outside / L"precious.txt", "someone else's file");
        UnixShellOrFail("ln -s ../outside/precious.txt " + Unix(folder / L"menu.bin.writing-0123456789ABCDEF"));
        WriteBytes(folder / L"menu.bin.writing-FEDCBA9876543210", "a killed write's leftover");
        const HostRun run = RunHost({ L"resave", SourcePath(L"examples/menu-record.bin"), (folder / L"menu.bin").wstring() },
            WindowsRules(behaviours));
        EXPECT_EQ(run.exitCode, 0u) << run.err;
        EXPECT_EQ(ReadBytes(outside / L"precious.txt"), "someone else's file");
        EXPECT_EQ(RunUnixShell("test -L " + Unix(folder / L"menu.bin.writing-0123456789ABCDEF")), 0);
        EXPECT_FALSE(fs::exists(folder / L"menu.bin.writing-FEDCBA9876543210"));
        EXPECT_EQ(ReadBytes(folder / L"menu.bin"), ReadBytes(SourcePath(L"examples/menu-record.bin")));
    }
}
