// What a user's disk and a user's hands do to publish and the file writer: names that differ only in case,
// kills between the renames, Ctrl-C, leftovers of other runs, read-only old files, a full disk.
#include "HostControl.h"
#include "PublishTestFiles.h"
#include "host/common/HostError.h"
#include "host/editor/EditorDocument.h"
#include "host/module/ExtensionModule.h"
#include "platform/Unicode.h"

#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

std::vector<std::wstring> Publish(const fs::path& out)
{
    return { L"publish", L"--assets", SourcePath(L"node_modules"), L"--out", out.wstring() };
}

// The files a publish of the default menu writes, by name.
const std::vector<std::wstring>& PublishedNames()
{
    static const std::vector<std::wstring> names = [] {
        const fs::path fresh = FreshFolder(L"published-names") / L"site";
        EXPECT_EQ(RunHost(Publish(fresh)).exitCode, 0u);
        std::vector<std::wstring> found;
        for (const auto& entry : fs::directory_iterator(fresh))
            found.push_back(entry.path().filename().wstring());
        return found;
    }();
    return names;
}

// The files a user sees: without the staging folders and the lock of a publish that runs or was killed.
Files WithoutPublishEntries(Files files)
{
    for (auto file = files.begin(); file != files.end();)
        file = file->first.rfind(L".publishing", 0) == 0 ? files.erase(file) : std::next(file);
    return files;
}

// The staging folder a killed publish left in the site.
fs::path StagingOf(const fs::path& site)
{
    for (const auto& entry : fs::directory_iterator(site)) {
        if (entry.is_directory() && entry.path().filename().wstring().rfind(L".publishing-", 0) == 0)
            return entry.path();
    }
    return site / L"no-staging-folder";
}

// A page published before, a record and a note of the user's kept in the same folder.
fs::path OldSite(const fs::path& parent)
{
    const fs::path site = parent / L"site";
    fs::create_directories(site);
    for (const std::wstring& name : PublishedNames())
        WriteBytes(site / name, "old " + fs::path(name).string());
    WriteBytes(site / L"notes.txt", "the user's");
    fs::copy_file(SourcePath(L"examples/menu-record.bin"), site / L"menu.bin");
    return site;
}

// What the folder holds once the publish is complete: the new files beside the user's.
Files PublishedOver(const fs::path& parent)
{
    const fs::path fresh = parent / L"reference";
    EXPECT_EQ(RunHost(Publish(fresh)).exitCode, 0u);
    WriteBytes(fresh / L"notes.txt", "the user's");
    fs::copy_file(SourcePath(L"examples/menu-record.bin"), fresh / L"menu.bin");
    Files files = Snapshot(fresh);
    fs::remove_all(fresh);
    return files;
}

} // namespace

TEST(PublishSafety, NamesThatDifferOnlyInCaseAreRefusedBeforeAnythingChanges)
{
    const fs::path parent = FreshFolder(L"case-variants");
    for (const auto& [name, variant] : { std::pair { L"index.html", L"INDEX.HTML" },
             std::pair { L"jquery-1.12.4.min.js", L"JQuery-1.12.4.MIN.js" } }) {
        fs::remove_all(parent);
        const fs::path site = OldSite(parent);
        // Windows programs cannot make the second name; a Unix one can, as a user's tools on the same disk do.
        ASSERT_EQ(RunUnixShell("printf 'the variant' >'" + UnixPath(site.wstring()) + "/" + fs::path(variant).string() + "'"), 0);
        const Files before = Snapshot(site);
        ASSERT_EQ(before.size(), PublishedNames().size() + 3) << "the folder holds both names";

        const HostRun run = RunHost(Publish(site));
        EXPECT_EQ(run.exitCode, 1u);
        const std::string both = "both \"" + fs::path(name).string() + "\" and \"" + fs::path(variant).string() + "\"";
        const std::string either = "both \"" + fs::path(variant).string() + "\" and \"" + fs::path(name).string() + "\"";
        EXPECT_TRUE(run.err.find(both) != std::string::npos || run.err.find(either) != std::string::npos) << run.err;
        EXPECT_EQ(Snapshot(site), before);
        EXPECT_EQ(Names(parent), std::set<std::wstring> { L"site" });
    }

    // One old file under another case is the same file to Windows: it is replaced.
    fs::remove_all(parent);
    const fs::path site = OldSite(parent);
    fs::rename(site / L"index.html", site / L"INDEX.HTML");
    const Files expected = PublishedOver(parent);
    ASSERT_EQ(RunHost(Publish(site)).exitCode, 0u);
    EXPECT_EQ(Snapshot(site), expected);
    EXPECT_EQ(Names(parent), std::set<std::wstring> { L"site" });
}

// Killed before any rename of the switch, or before its commit, the next publish into the folder undoes it
// before it does anything else; killed after the commit, the folder keeps the new files. Never anything in
// between, and commands that only read a file in the folder change nothing.
TEST(PublishSafety, AKillAtAnyStepLeavesTheFolderWhollyOldOrWhollyNewForTheNextPublish)
{
    const fs::path parent = FreshFolder(L"kill");
    const Files published = PublishedOver(parent);
    // Each old file moves out and its new one in.
    std::vector<std::wstring> points;
    for (size_t rename = 1; rename <= 2 * PublishedNames().size(); ++rename)
        points.push_back(L"rename " + std::to_wstring(rename));
    points.push_back(L"commit");
    points.push_back(L"cleanup");
    for (const std::wstring& point : points) {
        const std::string where(point.begin(), point.end());
        fs::remove_all(parent / L"site");
        const fs::path site = OldSite(parent);
        const Files before = Snapshot(site);
        {
            CPausedHost paused(Publish(site), point);
            ASSERT_TRUE(paused.Paused()) << where << ": " << paused.Host().Finish().err;
            paused.Host().Kill();
        }
        const Files killed = Snapshot(site);
        const HostRun reading = RunHost({ L"show", L"fonts", L"--record", (site / L"menu.bin").wstring() });
        EXPECT_EQ(reading.exitCode, 0u) << where << ": " << reading.err;
        EXPECT_EQ(Snapshot(site), killed) << where;

        // The next publish has put the folder right by the time it makes its first move.
        {
            CPausedHost next(Publish(site), L"rename 1");
            ASSERT_TRUE(next.Paused()) << where << ": " << next.Host().Finish().err;
            EXPECT_EQ(WithoutPublishEntries(Snapshot(site)), point == L"cleanup" ? published : before) << where;
            next.Host().Kill();
        }
        const HostRun run = RunHost(Publish(site));
        EXPECT_EQ(run.exitCode, 0u) << where << ": " << run.err;
        EXPECT_EQ(Snapshot(site), published) << where;
        EXPECT_EQ(Names(parent), std::set<std::wstring> { L"site" }) << where;
    }

    // Into a folder that did not exist: nothing of the publish is outside it, and the next publish completes.
    for (const wchar_t* point : { L"rename 1", L"cleanup" }) {
        fs::remove_all(parent / L"site");
        {
            CPausedHost paused(Publish(parent / L"site"), point);
            ASSERT_TRUE(paused.Paused()) << paused.Host().Finish().err;
            paused.Host().Kill();
        }
        EXPECT_EQ(Names(parent), std::set<std::wstring> { L"site" });
        ASSERT_EQ(RunHost(Publish(parent / L"site")).exitCode, 0u);
        Files expected = published;
        expected.erase(L"notes.txt");
        expected.erase(L"menu.bin");
        EXPECT_EQ(Snapshot(parent / L"site"), expected);
        EXPECT_EQ(Names(parent), std::set<std::wstring> { L"site" });
    }
}

TEST(PublishSafety, CtrlCExitsWith130AndLeavesNothingHalfDone)
{
    const fs::path parent = FreshFolder(L"interrupt");
    struct Case {
        const wchar_t* point;
        bool existing;
    } cases[] = { { L"rename 3", true }, { L"commit", true }, { L"rename 1", false } };
    for (const Case& c : cases) {
        fs::remove_all(parent);
        fs::create_directories(parent);
        const fs::path site = c.existing ? OldSite(parent) : parent / L"site";
        const Files before = c.existing ? Snapshot(site) : Files {};
        CPausedHost paused(Publish(site), c.point);
        ASSERT_TRUE(paused.Paused()) << paused.Host().Finish().err;
        ASSERT_TRUE(InterruptHost(site.wstring()));
        const HostRun run = paused.Host().Finish();
        EXPECT_EQ(run.exitCode, 130u) << run.err;
        EXPECT_NE(run.err.find("interrupted"), std::string::npos) << run.err;
        EXPECT_EQ(fs::exists(site), c.existing);
        if (c.existing) {
            EXPECT_EQ(Snapshot(site), before);
        }
        EXPECT_EQ(Names(parent), c.existing ? std::set<std::wstring> { L"site" } : std::set<std::wstring> {});
    }

    // A text that was not printed yet is not printed at all.
    const std::wstring record = (OldSite(parent / L"show") / L"menu.bin").wstring();
    CPausedHost paused({ L"show", L"html", L"--record", record }, L"output");
    ASSERT_TRUE(paused.Paused()) << paused.Host().Finish().err;
    ASSERT_TRUE(InterruptHost(record));
    const HostRun run = paused.Host().Finish();
    EXPECT_EQ(run.exitCode, 130u) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("interrupted"), std::string::npos) << run.err;
}

// Staging folders named after a process id, as earlier runs and runs under a restarted Wine make them, are not
// this run's: they neither block it nor get touched.
TEST(PublishSafety, LeftoversOfOtherRunsNeitherCollideNorAreTouched)
{
    const fs::path parent = FreshFolder(L"leftovers");
    const fs::path site = OldSite(parent);
    const Files expected = PublishedOver(parent);
    CRunningHost probe({ L"show", L"resources" });
    const DWORD last = probe.ProcessId();
    ASSERT_EQ(probe.Finish().exitCode, 0u);
    // Wine hands out process ids in steps of four; the next runs get one of the next few.
    std::set<std::wstring> leftovers { L"site" };
    for (DWORD id = last + 4; id <= last + 64; id += 4) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::wstring name = L"site.publishing-" + std::to_wstring(id) + L"-" + std::to_wstring(attempt);
            fs::create_directory(parent / name);
            WriteBytes(parent / name / L"index.html.old", "someone's old page");
            leftovers.insert(name);
        }
    }
    const HostRun run = RunHost(Publish(site));
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(Snapshot(site), expected);
    EXPECT_EQ(Names(parent), leftovers);
}

TEST(PublishSafety, AReadOnlyOldFileIsReplacedAndNothingIsLeftBeside)
{
    const fs::path parent = FreshFolder(L"read-only");
    const fs::path site = OldSite(parent);
    const Files expected = PublishedOver(parent);
    ASSERT_TRUE(SetFileAttributesW((site / L"index.html").c_str(), FILE_ATTRIBUTE_READONLY));
    const HostRun run = RunHost(Publish(site));
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(Snapshot(site), expected);
    EXPECT_EQ(Names(parent), std::set<std::wstring> { L"site" });
}

namespace {

// A small file system of its own, mounted for one test and removed after it.
class SmallDisk : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = FreshFolder(L"small-disk");
        std::string why;
        if (RunUnixShell("mount -t tmpfs -o size=1m,mode=0777 ramulet-test '" + UnixPath(m_folder.wstring()) + "'", &why) != 0)
            GTEST_SKIP() << "no small file system can be mounted here: " << why;
        m_bMounted = true;
    }
    void TearDown() override
    {
        if (m_bMounted) {
            EXPECT_EQ(RunUnixShell("umount '" + UnixPath(m_folder.wstring()) + "'"), 0);
        }
    }

    // Takes every byte that is left, or all but the bytes to leave.
    void Fill(ULONGLONG leave = 0)
    {
        HANDLE file = CreateFileW((m_folder / L"filler").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        std::vector<char> block(4096, 'x');
        ULARGE_INTEGER free {};
        for (size_t size = block.size(); size > 0; size /= 2) {
            DWORD written = 0;
            while (GetDiskFreeSpaceExW(m_folder.c_str(), &free, nullptr, nullptr) && free.QuadPart > leave
                && WriteFile(file, block.data(), static_cast<DWORD>(size), &written, nullptr) && written == size) {
            }
        }
        CloseHandle(file);
    }

    fs::path m_folder;
    bool m_bMounted { false };
};

} // namespace

TEST_F(SmallDisk, AWriteThatFindsTheDiskFullLeavesTheOldFileAsItWas)
{
    const std::wstring record = (m_folder / L"keep.bin").wstring();
    const std::wstring picture = (m_folder / L"keep.png").wstring();
    ASSERT_EQ(RunHost({ L"new", record }).exitCode, 0u);
    ASSERT_EQ(RunHost({ L"preview", L"--out", picture, L"--size", L"40x30" }).exitCode, 0u);
    ASSERT_EQ(RunHost(Publish(m_folder / L"site")).exitCode, 0u);
    Fill();
    const Files before = Snapshot(m_folder);

    const std::vector<std::wstring> commands[] = {
        { L"resave", SourcePath(L"examples/menu-record.bin"), record },
        { L"preview", L"--out", picture },
        Publish(m_folder / L"site"),
    };
    for (const auto& command : commands) {
        const HostRun run = RunHost(command);
        EXPECT_EQ(run.exitCode, 1u) << run.err;
        EXPECT_NE(run.err.find("the disk is full"), std::string::npos) << run.err;
        EXPECT_EQ(Snapshot(m_folder), before);
        EXPECT_EQ(Names(m_folder), (std::set<std::wstring> { L"keep.bin", L"keep.png", L"site", L"filler" }));
    }
}

namespace {

const char kStagingMarker[] = "A staging folder of a Corvane publish.\r\n";

void UnixShellOrFail(const std::string& script)
{
    std::string output;
    ASSERT_EQ(RunUnixShell(script, &output), 0) << script << ": " << output;
}

std::string Unix(const fs::path& path) { return "'" + UnixPath(path.wstring()) + "'"; }

bool IsUnixLink(const fs::path& path) { return RunUnixShell("test -L " + Unix(path)) == 0; }

// The second Wine prefix the build makes, for commands that run beside another Wine server.
std::string SecondPrefix()
{
    const char* prefix = std::getenv("RAMULET_SECOND_WINEPREFIX");
    return prefix ? prefix : "";
}

// The host run through the second prefix, from a Unix shell.
HostRun RunHostInSecondPrefix(const std::vector<std::wstring>& args)
{
    std::string command = "WINEPREFIX='" + SecondPrefix() + "' WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' wine "
        + Unix(fs::path(TestFolder()) / L"corvane-host.exe");
    for (const std::wstring& arg : args)
        command += " '" + std::string(arg.begin(), arg.end()) + "'";
    HostRun run;
    run.exitCode = static_cast<DWORD>(RunUnixShell(command, &run.err));
    return run;
}

} // namespace

// A link in the folder where a published file belongs reaches a file elsewhere; Wine would rename or delete
// what it points to. The publish is refused naming the links, and nothing anywhere changes.
namespace {

// Empties the folder from outside Wine, which would delete what a link in it points to.
void RemoveWithLinks(const fs::path& folder) { UnixShellOrFail("rm -rf " + Unix(folder) + " && mkdir -p " + Unix(folder)); }

} // namespace

TEST(PublishBounds, LinksWherePublishedFilesBelongAreNamedAndNothingMoves)
{
    const fs::path parent = fs::path(TestFolder()) / L"host-verbs" / L"links";
    fs::create_directories(parent);
    // Each in the site, linking to a file of the same name outside it.
    const std::vector<std::vector<const wchar_t*>> cases = { { L"index.html" }, { L"index.html", L"jquery-1.12.4.min.js" } };
    for (const auto& links : cases) {
        RemoveWithLinks(parent);
        const fs::path site = OldSite(parent);
        const fs::path outside = parent / L"outside";
        fs::create_directories(outside);
        for (const wchar_t* name : links) {
            WriteBytes(outside / name, "someone else's file");
            fs::remove(site / name);
            UnixShellOrFail("ln -s ../outside/" + fs::path(name).string() + " " + Unix(site / name));
        }
        const Files outsideBefore = Snapshot(outside);
        const std::set<std::wstring> siteBefore = Names(site);

        const HostRun run = RunHost(Publish(site));
        EXPECT_EQ(run.exitCode, 1u) << run.err;
        EXPECT_NE(run.err.find("links to files or folders elsewhere"), std::string::npos) << run.err;
        for (const wchar_t* name : links)
            EXPECT_NE(run.err.find(fs::path(name).string()), std::string::npos) << run.err;
        EXPECT_EQ(Snapshot(outside), outsideBefore);
        EXPECT_EQ(Names(site), siteBefore);
        for (const wchar_t* name : links)
            EXPECT_TRUE(IsUnixLink(site / name)) << fs::path(name).string();
        EXPECT_EQ(Names(parent), (std::set<std::wstring> { L"site", L"outside" }));
    }

    // Links planted in a staging folder left by a killed publish stay links: removing the folder deletes
    // neither what they point to nor anything in it.
    RemoveWithLinks(parent);
    const fs::path site = OldSite(parent);
    const fs::path outside = parent / L"outside";
    fs::create_directories(outside / L"folder");
    WriteBytes(outside / L"v1.html", "someone else's file");
    WriteBytes(outside / L"folder" / L"inside.txt", "someone else's folder");
    const fs::path stale = site / L".publishing-00000000DEADBEEF";
    fs::create_directories(stale / L"new");
    WriteBytes(stale / L"staging.marker", kStagingMarker);
    UnixShellOrFail("ln -s ../../../outside/v1.html " + Unix(stale / L"new" / L"index.html") + " && ln -s ../../outside/folder "
        + Unix(stale / L"old"));
    const Files outsideBefore = Snapshot(outside);
    const Files published = PublishedOver(parent);
    const HostRun run = RunHost(Publish(site));
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(Snapshot(outside), outsideBefore);
    EXPECT_TRUE(IsUnixLink(stale / L"new" / L"index.html"));
    EXPECT_TRUE(IsUnixLink(stale / L"old"));
    Files expected = published;
    EXPECT_EQ(WithoutPublishEntries(Snapshot(site)), expected);
}

// Folders that only look like a publish's own, beside the site or in it, are nobody's business but their
// owner's: no command removes them or what is in them.
TEST(PublishBounds, FoldersThisProgramDidNotMakeAreLeftAlone)
{
    const fs::path parent = FreshFolder(L"look-alikes");
    const fs::path site = OldSite(parent);
    const Files published = PublishedOver(parent);
    const fs::path beside = parent / L"site.publishing-00000000DEADBEEF";
    const fs::path inside = site / L".publishing-00000000DEADBEEF";
    for (const fs::path& folder : { beside, inside }) {
        fs::create_directories(folder / L"old");
        WriteBytes(folder / L"notes.txt", "the user's");
        WriteBytes(folder / L"old" / L"index.html", "the user's old page");
        WriteBytes(folder / L"journal.json", R"({"journal":1,"folders":[],"files":[{"name":"index.html","old":"index.html"}]})");
    }
    const Files besideBefore = Snapshot(beside);
    const Files insideBefore = Snapshot(inside);

    const std::vector<std::wstring> commands[] = {
        { L"show", L"urls", L"--record", (site / L"menu.bin").wstring() },
        { L"resave", (site / L"menu.bin").wstring(), (site / L"copy.bin").wstring() },
        Publish(site),
    };
    for (const auto& command : commands) {
        const HostRun run = RunHost(command);
        EXPECT_EQ(run.exitCode, 0u) << run.err;
        EXPECT_EQ(Snapshot(beside), besideBefore);
        EXPECT_EQ(Snapshot(inside), insideBefore);
    }
    Files expected = published;
    expected[L"copy.bin"] = Snapshot(site)[L"copy.bin"];
    for (const auto& [name, file] : insideBefore)
        expected[L".publishing-00000000DEADBEEF\\" + name] = file;
    EXPECT_EQ(Snapshot(site), expected);
}

// A journal is trusted only as far as its names stay inside the folder: one that names anything else is left
// alone, with its staging folder, and named; the publish does not go ahead.
TEST(PublishBounds, AJournalThatNamesAnythingOutsideTheFolderIsLeftAloneAndNamed)
{
    const fs::path parent = FreshFolder(L"journals");
    struct Case {
        const char* what;
        std::string files;    // the journal's "files"
        std::string folders;  // its "folders"
    } cases[] = {
        { "a file taken from outside", R"([{"name":"..\\secret.txt","old":""}])", "[]" },
        { "a file planted outside", R"([{"name":"index.html","old":"..\\planted.txt"}])", "[]" },
        { "a path from the root", R"([{"name":"\\secret.txt","old":""}])", "[]" },
        { "a drive path", R"([{"name":"index.html","old":"Z:\\planted.txt"}])", "[]" },
        { "a device", R"([{"name":"con","old":"con"}])", "[]" },
        { "a folder outside", R"([{"name":"index.html","old":"index.html"}])", R"(["..\\outside"])" },
        { "the publish's own files", R"([{"name":".publishing.lock","old":""}])", "[]" },
    };
    for (const Case& c : cases) {
        fs::remove_all(parent);
        const fs::path site = OldSite(parent);
        WriteBytes(parent / L"secret.txt", "private");
        fs::create_directories(parent / L"outside");
        const fs::path staging = site / L".publishing-0123456789ABCDEF";
        fs::create_directories(staging / L"new");
        fs::create_directories(staging / L"old");
        WriteBytes(staging / L"staging.marker", kStagingMarker);
        WriteBytes(staging / L"old" / L"index.html", "planted page");
        WriteBytes(staging / L"journal.json", R"({"journal":1,"folders":)" + c.folders + R"(,"files":)" + c.files + "}");
        const Files before = Snapshot(parent);

        const HostRun run = RunHost(Publish(site));
        EXPECT_EQ(run.exitCode, 1u) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find("journal.json was left alone"), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(run.err.find("undone"), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(Snapshot(parent), before) << c.what;
        EXPECT_EQ(Names(parent), (std::set<std::wstring> { L"site", L"secret.txt", L"outside" })) << c.what;
    }
}

// Only a publish into the folder puts an interrupted one right. Commands that read a file in it change
// nothing; one that would write a file into it refuses, as the undo might move that file away.
TEST(PublishBounds, OnlyAPublishRecoversAndReadingChangesNothing)
{
    const fs::path parent = FreshFolder(L"only-publish");
    const Files published = PublishedOver(parent);
    const fs::path site = OldSite(parent);
    const Files before = Snapshot(site);
    {
        CPausedHost paused(Publish(site), L"rename 3");
        ASSERT_TRUE(paused.Paused()) << paused.Host().Finish().err;
        paused.Host().Kill();
    }
    const Files killed = Snapshot(site);
    const std::wstring record = (site / L"menu.bin").wstring();
    struct Case {
        std::vector<std::wstring> command;
        DWORD exitCode;
    } cases[] = {
        { { L"show", L"urls", L"--record", record }, 0 },
        { { L"show", L"html", L"--record", record, L"--site", SourcePath(L"examples/site.xml") }, 0 },
        { { L"preview", L"--out", (parent / L"preview.png").wstring(), L"--record", record }, 0 },
        { { L"resave", record, (parent / L"copy.bin").wstring() }, 0 },
        { { L"resave", SourcePath(L"examples/menu-record.bin"), record }, 1 },
        { { L"new", (site / L"new.bin").wstring() }, 1 },
        { { L"preview", L"--out", (site / L"preview.png").wstring() }, 1 },
    };
    for (const Case& c : cases) {
        const HostRun run = RunHost(c.command);
        const std::string what(c.command[0].begin(), c.command[0].end());
        EXPECT_EQ(run.exitCode, c.exitCode) << what << ": " << run.err;
        if (c.exitCode != 0) {
            EXPECT_NE(run.err.find("a publish into"), std::string::npos) << what << ": " << run.err;
        }
        EXPECT_EQ(Snapshot(site), killed) << what;
    }
    // The editor's Save refuses as the record verbs do.
    {
        const CExtensionModule module(u"Ramulet.ukvx");
        ASSERT_TRUE(module.IsLoaded());
        const auto object = module.CreateObject();
        CEditorDocument document(*object, CString(reinterpret_cast<const char16_t*>(record.c_str())));
        try {
            document.Save();
            ADD_FAILURE() << "the editor saved into the folder of an unfinished publish";
        } catch (const HostError& e) {
            EXPECT_NE(e.message.Find(u"a publish into"), -1) << Utf16ToUtf8(e.message.View());
        }
        EXPECT_EQ(Snapshot(site), killed) << "save";
    }
    // The same folder by another spelling is the same folder to Windows.
    const std::wstring upper = (parent / L"SITE").wstring();
    CPausedHost next({ L"publish", L"--assets", SourcePath(L"node_modules"), L"--out", upper }, L"rename 1");
    ASSERT_TRUE(next.Paused()) << next.Host().Finish().err;
    EXPECT_EQ(WithoutPublishEntries(Snapshot(site)), before);
    next.Release();
    const HostRun run = next.Host().Finish();
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_NE(run.err.find("an interrupted publish was undone"), std::string::npos) << run.err;
    EXPECT_EQ(Snapshot(site), published);
}

// Ctrl-C during a publish: the undo runs to its end however long it takes, then the host says so.
TEST(PublishBounds, CtrlCFinishesItsUndoHoweverLongItTakes)
{
    const fs::path parent = FreshFolder(L"long-undo");
    const fs::path site = OldSite(parent);
    const Files before = Snapshot(site);
    CPausedHost paused(Publish(site), L"rename 3;undo 1");
    ASSERT_TRUE(paused.Paused()) << paused.Host().Finish().err;
    ASSERT_TRUE(InterruptHost(site.wstring()));
    ASSERT_TRUE(paused.WaitForPause()) << paused.Host().Finish().err;
    // Longer than any grace time a console handler once had before it ended the process.
    ASSERT_TRUE(paused.Host().Running());
    paused.Release(11000);
    const HostRun run = paused.Host().Finish();
    EXPECT_EQ(run.exitCode, 130u) << run.err;
    EXPECT_NE(run.err.find("interrupted"), std::string::npos) << run.err;
    EXPECT_EQ(Snapshot(site), before);
    EXPECT_EQ(Names(parent), std::set<std::wstring> { L"site" });
}

// When the console closes, Windows ends the process about five seconds later: an undo that is not done in
// time stops where it is and says so, its journal left for the next publish, which puts the folder right.
TEST(PublishBounds, AConsoleCloseLeavesAnUnfinishedUndoToTheNextPublishAndSaysSo)
{
    const fs::path parent = FreshFolder(L"console-close");
    const Files published = PublishedOver(parent);
    const fs::path site = OldSite(parent);
    CPausedHost paused(Publish(site), L"rename 3;undo 1", { { L"RAMULET_TEST_CONSOLE_EVENT", L"close" } });
    ASSERT_TRUE(paused.Paused()) << paused.Host().Finish().err;
    ASSERT_TRUE(InterruptHost(site.wstring()));
    ASSERT_TRUE(paused.WaitForPause()) << paused.Host().Finish().err;
    // Past the three seconds that the undo has after a close.
    paused.Release(3500);
    const HostRun run = paused.Host().Finish();
    EXPECT_EQ(run.exitCode, 130u) << run.err;
    EXPECT_NE(run.err.find("the console closed before the publish was undone"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the next publish into the folder puts them back"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(StagingOf(site) / L"journal.json"));

    const HostRun next = RunHost(Publish(site));
    EXPECT_EQ(next.exitCode, 0u) << next.err;
    EXPECT_NE(next.err.find("an interrupted publish was undone"), std::string::npos) << next.err;
    EXPECT_EQ(Snapshot(site), published);
    EXPECT_EQ(Names(parent), std::set<std::wstring> { L"site" });
}

// The lock holds between commands that run through different Wine prefixes, whose Wine servers know nothing
// of each other's open files.
TEST(PublishBounds, TheLockHoldsAcrossWinePrefixes)
{
    if (SecondPrefix().empty())
        GTEST_SKIP() << "RAMULET_SECOND_WINEPREFIX is not set";
    const fs::path parent = FreshFolder(L"two-prefixes");
    const Files published = PublishedOver(parent);
    const fs::path site = OldSite(parent);
    const Files before = Snapshot(site);
    {
        CPausedHost paused(Publish(site), L"rename 3");
        ASSERT_TRUE(paused.Paused()) << paused.Host().Finish().err;
        const Files midway = Snapshot(site);
        const HostRun other = RunHostInSecondPrefix(Publish(site));
        EXPECT_EQ(other.exitCode, 1u) << other.err;
        EXPECT_NE(other.err.find("another publish into this folder is running"), std::string::npos) << other.err;
        EXPECT_EQ(Snapshot(site), midway);
        ASSERT_TRUE(InterruptHost(site.wstring()));
        EXPECT_EQ(paused.Host().Finish().exitCode, 130u);
    }
    EXPECT_EQ(Snapshot(site), before);

    // Started together: each runs whole or says that the other runs, and the folder ends published.
    for (int round = 0; round < 4; ++round) {
        CRunningHost here(Publish(site));
        const HostRun there = RunHostInSecondPrefix(Publish(site));
        const HostRun own = here.Finish();
        for (const HostRun& run : { own, there }) {
            EXPECT_TRUE(run.exitCode == 0 || (run.exitCode == 1 && run.err.find("another publish into this folder is running") != std::string::npos))
                << round << ": " << run.exitCode << " " << run.err;
        }
        EXPECT_TRUE(own.exitCode == 0 || there.exitCode == 0) << round;
        EXPECT_EQ(Snapshot(site), published) << round;
    }
}

namespace {


// tests/helpers/hold_open.cpp holding a path open without sharing delete, for a time or until Release().
class CHeldOpen {
public:
    CHeldOpen(const fs::path& path, DWORD milliseconds)
        : m_signal(TestFolder() + L"hold-" + std::to_wstring(GetCurrentProcessId()) + L".signal")
        , m_release(TestFolder() + L"hold-" + std::to_wstring(GetCurrentProcessId()) + L".release")
    {
        DeleteFileW(m_signal.c_str());
        DeleteFileW(m_release.c_str());
        std::wstring command = Quote(TestFolder() + L"hold_open.exe") + L" " + Quote(path.wstring()) + L" " + Quote(m_signal)
            + L" " + Quote(m_release) + L" " + std::to_wstring(milliseconds ? milliseconds : 60000);
        STARTUPINFOW startup {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process {};
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
            return;
        CloseHandle(process.hThread);
        m_hProcess = process.hProcess;
        for (int waited = 0; waited < 60000 && WaitForSingleObject(m_hProcess, 0) == WAIT_TIMEOUT; waited += 10) {
            if (GetFileAttributesW(m_signal.c_str()) != INVALID_FILE_ATTRIBUTES) {
                m_bHolding = true;
                break;
            }
            Sleep(10);
        }
    }
    CHeldOpen(const CHeldOpen&) = delete;
    CHeldOpen& operator=(const CHeldOpen&) = delete;
    ~CHeldOpen() { Release(); }

    bool Holding() const { return m_bHolding; }
    void Release()
    {
        if (!m_hProcess)
            return;
        HANDLE file = CreateFileW(m_release.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        WaitForSingleObject(m_hProcess, 60000);
        CloseHandle(m_hProcess);
        m_hProcess = nullptr;
        DeleteFileW(m_signal.c_str());
        DeleteFileW(m_release.c_str());
    }

private:
    std::wstring m_signal;
    std::wstring m_release;
    HANDLE m_hProcess { nullptr };
    bool m_bHolding { false };
};

} // namespace

// Another program that has a file or folder of the publish open without sharing delete (a virus scanner, an
// indexer, an editor): a hold that ends within the retry time is waited out; a longer one ends in a clean
// rollback, and the next publish, once the hold has ended, completes.
TEST(PublishBounds, FilesHeldOpenByOtherProgramsAreWaitedForOrRolledBack)
{
    const fs::path parent = FreshFolder(L"held-open");
    const Files published = PublishedOver(parent);
    enum class Held { oldFile, journal, stagingFolder };
    struct Case {
        const char* what;
        Held held;
        DWORD milliseconds;  // 0: until the publish has ended
    } cases[] = {
        { "an old file, briefly", Held::oldFile, 300 },
        { "an old file, throughout", Held::oldFile, 0 },
        { "the journal of a killed publish, briefly", Held::journal, 300 },
        { "the journal of a killed publish, throughout", Held::journal, 0 },
        { "the staging folder of a killed publish, briefly", Held::stagingFolder, 300 },
    };
    for (const Case& c : cases) {
        fs::remove_all(parent / L"site");
        const fs::path site = OldSite(parent);
        const Files before = Snapshot(site);
        HostRun run;
        if (c.held == Held::oldFile) {
            // Held from just before the first move, which the publish then meets.
            CPausedHost publish(Publish(site), L"rename 1");
            ASSERT_TRUE(publish.Paused()) << c.what << ": " << publish.Host().Finish().err;
            CHeldOpen hold(site / L"index.html", c.milliseconds);
            ASSERT_TRUE(hold.Holding()) << c.what;
            publish.Release();
            run = publish.Host().Finish();
        } else {
            {
                CPausedHost killed(Publish(site), c.held == Held::journal ? L"rename 3" : L"cleanup");
                ASSERT_TRUE(killed.Paused()) << c.what << ": " << killed.Host().Finish().err;
                killed.Host().Kill();
            }
            const fs::path staging = StagingOf(site);
            CHeldOpen hold(c.held == Held::journal ? staging / L"journal.json" : staging, c.milliseconds);
            ASSERT_TRUE(hold.Holding()) << c.what;
            run = RunHost(Publish(site));
        }
        if (c.milliseconds) {
            EXPECT_EQ(run.exitCode, 0u) << c.what << ": " << run.err;
            EXPECT_EQ(Snapshot(site), published) << c.what;
        } else {
            EXPECT_EQ(run.exitCode, 1u) << c.what << ": " << run.err;
            EXPECT_EQ(WithoutPublishEntries(Snapshot(site)), before) << c.what;
            if (c.held == Held::oldFile) {
                EXPECT_NE(run.err.find("another program has the file open"), std::string::npos) << c.what << ": " << run.err;
                EXPECT_EQ(Snapshot(site), before) << c.what;
            } else {
                EXPECT_NE(run.err.find("so as not to lose the old files"), std::string::npos) << c.what << ": " << run.err;
            }
            const HostRun next = RunHost(Publish(site));
            EXPECT_EQ(next.exitCode, 0u) << c.what << ": " << next.err;
            EXPECT_EQ(Snapshot(site), published) << c.what;
        }
        EXPECT_EQ(Names(parent), std::set<std::wstring> { L"site" }) << c.what;
    }
}

// A folder whose path is longer than the 260 characters that Windows' plain paths allow.
TEST(PublishBounds, AFolderPastTheOldPathLimitIsPublished)
{
    const fs::path parent = fs::path(TestFolder()) / L"host-verbs" / L"long-path";
    fs::create_directories(parent);
    RemoveWithLinks(parent);
    std::wstring deep = parent.wstring();
    while (deep.size() < 300)
        deep += L"\\a-folder-with-a-long-name-for-the-limit";
    const std::wstring site = deep + L"\\site";
    UnixShellOrFail("mkdir -p '" + UnixPath(parent.wstring()) + "/" + [&] {
        std::string relative;
        for (size_t at = parent.wstring().size() + 1; at < deep.size(); ++at)
            relative += deep[at] == L'\\' ? '/' : static_cast<char>(deep[at]);
        return relative;
    }() + "'");
    for (int round = 0; round < 2; ++round) {
        const HostRun run = RunHost({ L"publish", L"--assets", SourcePath(L"node_modules"), L"--out", site });
        ASSERT_EQ(run.exitCode, 0u) << run.err;
    }
    std::string listing;
    ASSERT_EQ(RunUnixShell("cd '" + UnixPath(deep) + "/site' && ls -A", &listing), 0) << listing;
    std::string expected;
    for (const std::wstring& name : std::set<std::wstring>(PublishedNames().begin(), PublishedNames().end()))
        expected += std::string(name.begin(), name.end()) + "\n";
    EXPECT_EQ(listing, expected);
}

// Room for the start of a file but not its end: the write takes what is left and then finds the disk full, which is
// what it says, with the file it was writing.
TEST_F(SmallDisk, ADiskThatFillsDuringAWriteIsNamedAsFull)
{
    const fs::path record = fs::path(FreshFolder(L"small-disk-input")) / L"large.bin";
    RecordBytes large;
    large.Version(101).ItemCount(2);
    for (int i = 0; i < 2; ++i)
        large.Item(std::u16string(60000, u'x'), u"index.html", 0, 0);
    large.Fields().Breakpoints({});
    WriteBytes(record, std::string(large.bytes.begin(), large.bytes.end()));
    Fill(64 * 1024);
    const Files before = Snapshot(m_folder);

    const struct {
        std::vector<std::wstring> args;
        std::string error;
    } cases[] = {
        { { L"resave", record.wstring(), (m_folder / L"large.bin").wstring() },
            (m_folder / L"large.bin").string() + ": cannot write the record: the disk is full" },
        { Publish(m_folder / L"site"), ": cannot write the file: the disk is full" },
    };
    for (const auto& c : cases) {
        const HostRun run = RunHost(c.args);
        EXPECT_EQ(run.exitCode, 1u) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(Snapshot(m_folder), before);
        EXPECT_EQ(Names(m_folder), (std::set<std::wstring> { L"filler" }));
    }
}
