// What a publish finds in its folder is trusted only as far as it can show that it made it: a staging folder
// whose journal names the user's files, a link or a stranger's file at the lock's name, a marker or a journal
// far larger than any the program writes.
#include "HostControl.h"
#include "PublishTestFiles.h"
#include "host/files/FileDigest.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const char kMarker[] = "A staging folder of a Corvane publish.\r\n";

std::vector<std::wstring> Publish(const fs::path& out)
{
    return { L"publish", L"--assets", SourcePath(L"node_modules"), L"--out", out.wstring() };
}

std::string Unix(const fs::path& path) { return "'" + UnixPath(path.wstring()) + "'"; }

void UnixShellOrFail(const std::string& script)
{
    std::string output;
    ASSERT_EQ(RunUnixShell(script, &output), 0) << script << ": " << output;
}

// A fresh folder that may hold links of an earlier run, emptied from outside Wine, which would delete what
// they point to.
fs::path FreshFolderWithLinks(const std::wstring& name)
{
    const fs::path folder = fs::path(TestFolder()) / L"host-verbs" / name;
    fs::create_directories(folder);
    UnixShellOrFail("rm -rf " + Unix(folder) + " && mkdir -p " + Unix(folder));
    return folder;
}

CString Text(const fs::path& path) { return CString(reinterpret_cast<const char16_t*>(path.wstring().c_str())); }

// A folder published before, with the user's own files beside the page: a note, the record, a folder.
fs::path UsersSite(const fs::path& parent)
{
    const fs::path site = parent / L"site";
    fs::create_directories(site / L"docs");
    WriteBytes(site / L"index.html", "the published page");
    WriteBytes(site / L"notes.txt", "the user's note");
    WriteBytes(site / L"docs" / L"letter.txt", "the user's letter");
    fs::copy_file(SourcePath(L"examples/menu-record.bin"), site / L"menu.bin");
    return site;
}

// A journal's entry for a file the publish says it wrote, with the size and digest of those bytes.
std::string Entry(const std::string& name, const std::string& old, const std::string& wrote)
{
    return R"({"name":")" + name + R"(","old":")" + old + R"(","size":)" + std::to_string(wrote.size()) + R"(,"sha256":")"
        + Sha256Hex(wrote) + R"("})";
}

} // namespace

// Digests against the published test vectors, and a file's identity read through its own path only.
TEST(PublishTrust, FilesAreKnownBySizeAndSha256)
{
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
        "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(Sha256Hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");

    const fs::path folder = FreshFolderWithLinks(L"trust-identity");
    WriteBytes(folder / L"file.txt", "abc");
    const std::optional<FileIdentity> identity = IdentityOfFile(Text(folder / L"file.txt"));
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(identity->size, 3u);
    EXPECT_EQ(identity->sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A link to the file is not the file, and a folder is none.
    UnixShellOrFail("ln -s file.txt " + Unix(folder / L"link.txt"));
    EXPECT_FALSE(IdentityOfFile(Text(folder / L"link.txt")).has_value());
    EXPECT_FALSE(IdentityOfFile(Text(folder)).has_value());
}

// A staging folder anyone could have made, with a journal that would have the undo take the user's files
// out of the folder or put something else in their place: nothing moves, and the message says what was
// left and where. The journal of an earlier version, which does not say what the publish wrote, is trusted
// only as far as the staging folder itself holds the files.
TEST(PublishTrust, AForgedJournalMovesNothingOfTheUsers)
{
    const fs::path parent = FreshFolder(L"trust-forged");
    struct Case {
        const char* what;
        std::string journal;
        std::vector<std::pair<std::wstring, std::string>> staged;  // files in the staging folder
        const char* problem;
    } cases[] = {
        { "a note of the user's taken for an added file", R"({"journal":2,"folders":[],"files":[)" + Entry("notes.txt", "", "other") + "]}",
            {}, "\"notes.txt\" in the folder is not the file the publish wrote" },
        { "the same size, other bytes", R"({"journal":2,"folders":[],"files":[)" + Entry("notes.txt", "", "the user's NOTE") + "]}", {},
            "\"notes.txt\" in the folder is not the file the publish wrote" },
        { "a case variant of the note", R"({"journal":2,"folders":[],"files":[)" + Entry("NOTES.TXT", "", "x") + "]}", {},
            "\"NOTES.TXT\" in the folder is not the file the publish wrote" },
        { "the record", R"({"journal":2,"folders":[],"files":[)" + Entry("menu.bin", "", "x") + "]}", {},
            "\"menu.bin\" in the folder is not the file the publish wrote" },
        { "a folder of the user's", R"({"journal":2,"folders":["docs"],"files":[)" + Entry("docs", "docs", "x") + "]}",
            { { L"old\\docs", "planted" } }, "\"docs\" in the folder is not the file the publish wrote" },
        { "an old file that would come back under another name",
            R"({"journal":2,"folders":[],"files":[)" + Entry("index.html", "notes.txt", "the published page") + "]}",
            { { L"old\\index.html", "planted" } }, "it would put \"notes.txt\" in the place of \"index.html\"" },
        { "an old file that would replace the user's",
            R"({"journal":2,"folders":[],"files":[)" + Entry("notes.txt", "notes.txt", "new") + "]}",
            { { L"new\\notes.txt", "new" }, { L"old\\notes.txt", "planted" } },
            "\"notes.txt\" in the folder is not the publish's, and the old one would replace it" },
        { "an old file for a file that replaced none", R"({"journal":2,"folders":[],"files":[)" + Entry("new.txt", "", "new") + "]}",
            { { L"new\\new.txt", "new" }, { L"old\\new.txt", "planted" } },
            "the staging folder holds an old file for \"new.txt\", which replaced none" },
        { "a name twice",
            R"({"journal":2,"folders":[],"files":[)" + Entry("a.txt", "", "a") + "," + Entry("A.TXT", "", "a") + "]}", {},
            "it names \"A.TXT\" twice" },
        { "an earlier journal that does not say what was written", R"({"journal":1,"folders":[],"files":[{"name":"notes.txt","old":""}]})",
            {}, "\"notes.txt\" in the folder may not be the file the publish wrote" },
        { "an earlier journal with the old page kept",
            R"({"journal":1,"folders":[],"files":[{"name":"index.html","old":"index.html"}]})", { { L"old\\index.html", "planted" } },
            "\"index.html\" in the folder may not be the file the publish wrote" },
        { "a journal without digests", R"({"journal":2,"folders":[],"files":[{"name":"notes.txt","old":""}]})", {},
            "it is not a journal this program can read" },
        // Valid, and harmless but for its size: far larger than any journal a publish writes.
        { "a journal of ten megabytes",
            R"({"journal":2,"folders":[],"files":[)" + Entry("new.txt", "", "new") + "]" + std::string(10 << 20, ' ') + "}",
            { { L"new\\new.txt", "new" } }, "it holds 10485" },
    };
    for (const Case& c : cases) {
        fs::remove_all(parent);
        const fs::path site = UsersSite(parent);
        const fs::path staging = site / L".publishing-0123456789ABCDEF";
        fs::create_directories(staging / L"new");
        fs::create_directories(staging / L"old");
        WriteBytes(staging / L"staging.marker", kMarker);
        for (const auto& [name, bytes] : c.staged)
            WriteBytes(staging / name, bytes);
        WriteBytes(staging / L"journal.json", c.journal);
        const Files before = Snapshot(parent);

        const HostRun run = RunHost(Publish(site));
        EXPECT_EQ(run.exitCode, 1u) << c.what << ": " << run.err;
        const std::string left = "the journal " + (staging / L"journal.json").string() + " was left alone, as it cannot be trusted: ";
        EXPECT_NE(run.err.find(left + c.problem), std::string::npos) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find("nothing was moved, and " + staging.string() + " keeps what it held"), std::string::npos)
            << c.what << ": " << run.err;
        EXPECT_EQ(Snapshot(parent), before) << c.what;
    }
}

// What a kill leaves of a publish of an earlier version, whose journal does not say what it wrote, is undone
// as far as the staging folder holds the files: here every new file is still there, the old page moved out.
TEST(PublishTrust, AnEarlierJournalIsUndoneWhereTheStagingFolderHoldsTheFiles)
{
    const fs::path parent = FreshFolder(L"trust-earlier");
    const fs::path site = UsersSite(parent);
    const fs::path staging = site / L".publishing-0123456789ABCDEF";
    fs::create_directories(staging / L"new");
    fs::create_directories(staging / L"old");
    WriteBytes(staging / L"staging.marker", kMarker);
    WriteBytes(staging / L"new" / L"index.html", "the new page");
    fs::rename(site / L"index.html", staging / L"old" / L"index.html");
    WriteBytes(staging / L"journal.json", R"({"journal":1,"folders":[],"files":[{"name":"index.html","old":"index.html"}]})");

    CPausedHost next(Publish(site), L"rename 1");
    ASSERT_TRUE(next.Paused()) << next.Host().Finish().err;
    EXPECT_EQ(ReadBytes(site / L"index.html"), "the published page");
    EXPECT_FALSE(fs::exists(staging));
    next.Release();
    const HostRun run = next.Host().Finish();
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_NE(run.err.find("an interrupted publish was undone"), std::string::npos) << run.err;
}

// A link at the lock's name, to a file outside the folder or to none, and a stranger's file there: the
// publish neither deletes nor makes anything outside the folder, and leaves the name as it found it.
TEST(PublishTrust, TheLockIsTakenOnlyWhereItIsThisProgramsOwn)
{
    const fs::path parent = FreshFolderWithLinks(L"trust-lock");
    const fs::path outside = parent / L"outside";
    const fs::path site = parent / L"site";
    const fs::path lock = site / L".publishing.lock";
    fs::create_directories(site);
    const std::string unixLock = UnixPath(site.wstring()) + "/.publishing.lock";
    const struct {
        const char* what;
        std::string make;  // a shell command that makes the lock's name
    } cases[] = {
        { "a link to a file outside", "ln -s ../outside/victim.txt '" + unixLock + "'" },
        { "a link to no file", "ln -s ../outside/made.txt '" + unixLock + "'" },
        { "a link to a folder outside", "ln -s ../outside '" + unixLock + "'" },
        { "a file of the user's", "printf 'the user' > '" + unixLock + "'" },
    };
    for (const auto& c : cases) {
        UnixShellOrFail("rm -rf " + Unix(parent) + " && mkdir -p " + Unix(parent) + "/outside " + Unix(parent) + "/site");
        WriteBytes(outside / L"victim.txt", "someone else's file");
        UnixShellOrFail(c.make);
        const Files before = Snapshot(outside);

        const HostRun run = RunHost(Publish(site));
        EXPECT_EQ(run.exitCode, 1u) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(lock.string() + ": cannot lock the folder for publishing: something that this program did not make"),
            std::string::npos)
            << c.what << ": " << run.err;
        EXPECT_EQ(Snapshot(outside), before) << c.what;
        EXPECT_EQ(Names(outside), std::set<std::wstring> { L"victim.txt" }) << c.what;
        // Wine lists no link to nothing: the Unix side tells.
        std::string listing;
        EXPECT_EQ(RunUnixShell("ls -A " + Unix(site), &listing), 0);
        EXPECT_EQ(listing, ".publishing.lock\n") << c.what;
    }
    // The empty lock file that a killed publish leaves is its own, and taken.
    UnixShellOrFail("rm -rf " + Unix(parent) + " && mkdir -p " + Unix(parent) + "/site && : > '" + unixLock + "'");
    const HostRun run = RunHost(Publish(site));
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_FALSE(fs::exists(lock));
}

// A marker of a gigabyte is no marker, and is not read: the folder is not taken for a staging folder.
TEST(PublishTrust, AHugeMarkerIsNotRead)
{
    const fs::path parent = FreshFolder(L"trust-marker");
    const fs::path site = UsersSite(parent);
    const fs::path staging = site / L".publishing-0123456789ABCDEF";
    fs::create_directories(staging / L"old");
    WriteBytes(staging / L"old" / L"index.html", "kept");
    WriteBytes(staging / L"staging.marker", kMarker);
    fs::resize_file(staging / L"staging.marker", 1ull << 30);
    const HostRun run = RunHost(Publish(site));
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(ReadBytes(staging / L"old" / L"index.html"), "kept");
    EXPECT_EQ(fs::file_size(staging / L"staging.marker"), 1ull << 30);
}
