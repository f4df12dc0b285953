// What a user's disk and a user's hands do to publish and the file writer: names that differ only in case,
// kills between the renames, Ctrl-C, leftovers of other runs, read-only old files, a full disk.
#include "HostControl.h"
#include "PublishTestFiles.h"

#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>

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

// Killed before any rename of the switch, or before its commit, the next command that touches the folder
// undoes it; killed after the commit, the folder keeps the new files. Never anything in between.
TEST(PublishSafety, AKillAtAnyStepLeavesTheFolderWhollyOldOrWhollyNewForTheNextCommand)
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
        // Reading a record kept in the folder is enough to put it right.
        const HostRun next = RunHost({ L"show", L"fonts", L"--record", (site / L"menu.bin").wstring() });
        EXPECT_EQ(next.exitCode, 0u) << where << ": " << next.err;
        EXPECT_EQ(Snapshot(site), point == L"cleanup" ? published : before) << where;
        EXPECT_EQ(Names(parent), std::set<std::wstring> { L"site" }) << where;
    }

    // Into a folder that did not exist: it appears whole or not at all, and the next publish completes.
    for (const wchar_t* point : { L"rename 1", L"cleanup" }) {
        fs::remove_all(parent / L"site");
        {
            CPausedHost paused(Publish(parent / L"site"), point);
            ASSERT_TRUE(paused.Paused()) << paused.Host().Finish().err;
            paused.Host().Kill();
        }
        EXPECT_EQ(fs::exists(parent / L"site"), std::wstring(point) == L"cleanup");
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
