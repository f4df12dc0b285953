// publish copies the local files that links name into the sub-folders the page points to, and refuses to
// publish a page whose local links would be broken, or that takes files from outside the record's folder,
// unless told to.
#include "HostControl.h"
#include "PublishTestFiles.h"

#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Without a record every local file lies outside the record's folder.
std::vector<std::wstring> PublishWithLinks(const fs::path& out, const std::vector<std::wstring>& links)
{
    std::vector<std::wstring> args { L"publish", L"--assets", SourcePath(L"node_modules"), L"--out", out.wstring(),
        L"--folder", L"pdf|docs", L"--folder", L"PNG|Media/Pictures", L"--allow-outside-files" };
    for (size_t i = 0; i < links.size(); ++i) {
        args.push_back(L"--set-url");
        args.push_back(std::to_wstring(i + 1) + L"=" + links[i]);
    }
    return args;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(LinkedFiles, PublishCopiesEachLinkedFileByteForByteWhereThePageLinksIt)
{
    const fs::path parent = FreshFolder(L"linked");
    const fs::path docs = parent / L"Docs";
    fs::create_directories(docs);
    WriteBytes(docs / L"Report.PDF", std::string("%PDF-1.4\n\0\xff report", 18));
    WriteBytes(docs / L"photo.png", "\x89PNG picture");
    WriteBytes(docs / L"README", "plain");
    const std::wstring folder = L"file://" + docs.wstring() + L"\\";
    const fs::path out = parent / L"site";
    const HostRun run = RunHost(PublishWithLinks(out,
        { folder + L"Report.PDF", folder + L"photo.png", folder + L"README", folder + L"Report.PDF" }));
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    // Each file once, though two links name the report.
    const std::string from = docs.string() + "\\";
    EXPECT_EQ(Count(run.err, "\n"), 3u) << run.err;
    EXPECT_NE(run.err.find("): copied " + from + "Report.PDF to docs\\Report.PDF\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("): copied " + from + "photo.png to media\\pictures\\photo.png\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("): copied " + from + "README to README\n"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(out / L"docs" / L"Report.PDF"), ReadBytes(docs / L"Report.PDF"));
    EXPECT_EQ(ReadBytes(out / L"media" / L"pictures" / L"photo.png"), "\x89PNG picture");
    EXPECT_EQ(ReadBytes(out / L"README"), "plain");
    const std::string page = ReadBytes(out / L"index.html");
    EXPECT_EQ(Count(page, "href=\"./docs/Report.PDF\""), 2u);
    EXPECT_EQ(Count(page, "href=\"./media/pictures/photo.png\""), 1u);
    EXPECT_EQ(Count(page, "href=\"./README\""), 1u);
}

TEST(LinkedFiles, LinksWhoseFileIsMissingAreNamedAndNothingIsPublishedUnlessAllowed)
{
    const fs::path parent = FreshFolder(L"linked-missing");
    WriteBytes(parent / L"there.pdf", "there");
    const std::wstring folder = L"file://" + parent.wstring() + L"\\";
    const std::vector<std::wstring> links { folder + L"gone.pdf", folder + L"there.pdf", L"file://C:\\nowhere\\x.png" };

    const HostRun refused = RunHost(PublishWithLinks(parent / L"site", links));
    EXPECT_EQ(refused.exitCode, 1u);
    EXPECT_NE(refused.err.find("link 1 "), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("link 3 "), std::string::npos) << refused.err;
    EXPECT_EQ(refused.err.find("link 2 "), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--allow-missing-files"), std::string::npos) << refused.err;
    EXPECT_EQ(Names(parent), std::set<std::wstring> { L"there.pdf" });

    std::vector<std::wstring> allowed = PublishWithLinks(parent / L"site", links);
    allowed.push_back(L"--allow-missing-files");
    const HostRun run = RunHost(allowed);
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(Count(run.err, "warning: link "), 2u) << run.err;
    EXPECT_NE(run.err.find("warning: link 1 "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("warning: link 3 "), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(parent / L"site" / L"docs" / L"there.pdf"), "there");
    EXPECT_FALSE(fs::exists(parent / L"site" / L"docs" / L"gone.pdf"));
}

// A link's file name comes from a project file: it cannot reach outside the published folder, take the page's
// place, stand for a device, or publish two files under one name. No flag publishes those.
TEST(LinkedFiles, NamesThatCannotBePublishedAsThePageNamesThemAreRefused)
{
    const fs::path parent = FreshFolder(L"linked-refused");
    fs::create_directories(parent / L"a");
    fs::create_directories(parent / L"b");
    for (const wchar_t* name : { L"a\\index.html", L"a\\x.pdf", L"b\\X.PDF", L"a\\evil.html" })
        WriteBytes(parent / name, "a file");
    const std::wstring base = L"file://" + parent.wstring() + L"\\";
    const struct {
        std::wstring link;
        const char* reason;
    } cases[] = {
        { base + L"a\\index.html", "the page's own index.html" },
        { base + L"a\\..\\a/../../evil.html", "folder separator" },
        { base + L"a\\aux.pdf", "device AUX" },
        { base + L"a\\x.pdf#page=2", "name holds \"#\"" },
        { base + L"a\\x\xD800.pdf", "lone surrogate" },
    };
    for (const auto& c : cases) {
        std::vector<std::wstring> args = PublishWithLinks(parent / L"site", { c.link });
        args.push_back(L"--allow-missing-files");
        const HostRun run = RunHost(args);
        EXPECT_EQ(run.exitCode, 1u) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(parent / L"site"));
        EXPECT_FALSE(fs::exists(parent.parent_path() / L"evil.html"));
    }
    // Two files, one name.
    const HostRun run = RunHost(PublishWithLinks(parent / L"site", { base + L"a\\x.pdf", base + L"b\\X.PDF" }));
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_NE(run.err.find("link 2 "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("published as docs\\X.PDF already"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(parent / L"site"));
}

namespace {

// A record whose one item links the text, kept in its own folder.
fs::path RecordLinking(const fs::path& folder, const std::u16string& link)
{
    fs::create_directories(folder);
    RecordBytes record;
    record.Version(101).ItemCount(1).Item(u"Item", link, 0, 0).Fields().Breakpoints({});
    WriteBytes(folder / L"menu.bin", std::string(record.bytes.begin(), record.bytes.end()));
    return folder / L"menu.bin";
}

std::u16string Text(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

} // namespace

// A record from someone else names the files it publishes: those beside it go with the page, others only when the
// user says so, and each one that goes is named. A file in a hidden or system place is named as a warning even
// then, wherever the link that leads to it lies.
TEST(LinkedFiles, FilesFromOutsideTheRecordsFolderArePublishedOnlyWhenAllowedAndEachIsNamed)
{
    // Windows programs cannot remove the Unix link the test makes; a Unix shell can.
    const fs::path earlier = fs::path(TestFolder()) / L"host-verbs" / L"linked-outside";
    ASSERT_EQ(RunUnixShell("rm -rf '" + UnixPath(earlier.wstring()) + "'"), 0);
    const fs::path parent = FreshFolder(L"linked-outside");
    const fs::path project = parent / L"project";
    fs::create_directories(project / L"sub");
    fs::create_directories(parent / L"elsewhere");
    fs::create_directories(parent / L".private");
    fs::create_directories(parent / L"programdata");
    WriteBytes(project / L"inside.pdf", "inside");
    WriteBytes(project / L"sub" / L"deeper.pdf", "deeper");
    WriteBytes(parent / L"elsewhere" / L"outside.pdf", "outside");
    WriteBytes(parent / L".private" / L"key.pdf", "a private key");
    WriteBytes(parent / L"programdata" / L"settings.pdf", "a program's settings");
    // A file beside the record that is a link to a private one, as a Unix user's tools make it.
    ASSERT_EQ(RunUnixShell("ln -s ../.private/key.pdf '" + UnixPath((project / L"x.pdf").wstring()) + "'"), 0);
    const std::wstring elsewhere = (parent / L"elsewhere" / L"outside.pdf").wstring();
    // The same file by a path from the root of the drive, without its drive.
    const std::wstring rootRelative = elsewhere.substr(elsewhere.find(L':') + 1);
    const Environment system { { L"ProgramData", (parent / L"programdata").wstring() } };

    const struct {
        std::wstring link;
        const char* file;   // where the file really is, as named; null: beside the record
        const char* warning;  // what is said of it even when allowed; null: nothing
    } cases[] = {
        { L"file://.\\inside.pdf", nullptr, nullptr },
        { L"file://sub\\deeper.pdf", nullptr, nullptr },
        { L"file://" + elsewhere, "elsewhere\\outside.pdf", nullptr },
        { L"file://" + rootRelative, "elsewhere\\outside.pdf", nullptr },
        { L"file://..\\elsewhere\\outside.pdf", "elsewhere\\outside.pdf", nullptr },
        { L"file://.\\x.pdf", ".private\\key.pdf", "is hidden" },
        { L"file://" + (parent / L".private" / L"key.pdf").wstring(), ".private\\key.pdf", "is hidden" },
        { L"file://" + (parent / L"programdata" / L"settings.pdf").wstring(), "programdata\\settings.pdf",
            "which the system and its programs keep" },
    };
    for (const auto& c : cases) {
        const std::string where(c.link.begin(), c.link.end());
        fs::remove_all(parent / L"site");
        const fs::path record = RecordLinking(project, Text(c.link));
        const std::vector<std::wstring> publish { L"publish", L"--assets", SourcePath(L"node_modules"), L"--out",
            (parent / L"site").wstring(), L"--record", record.wstring(), L"--folder", L"pdf|docs" };
        const std::string name = fs::path(c.link).filename().string();
        const std::string published = "docs\\" + name.substr(name.rfind('\\') + 1);

        const HostRun plain = CRunningHost(publish, system).Finish();
        if (!c.file) {
            ASSERT_EQ(plain.exitCode, 0u) << where << ": " << plain.err;
            EXPECT_NE(plain.err.find("link 0 "), std::string::npos) << where << ": " << plain.err;
            EXPECT_NE(plain.err.find(" to " + published + "\n"), std::string::npos) << where << ": " << plain.err;
            EXPECT_EQ(plain.err.find("warning"), std::string::npos) << where << ": " << plain.err;
            continue;
        }
        EXPECT_EQ(plain.exitCode, 1u) << where << ": " << plain.err;
        EXPECT_NE(plain.err.find((parent / c.file).string()), std::string::npos) << where << ": " << plain.err;
        EXPECT_NE(plain.err.find(" lies outside the record's folder " + project.string() + "\n"), std::string::npos)
            << where << ": " << plain.err;
        EXPECT_NE(plain.err.find("--allow-outside-files"), std::string::npos) << where << ": " << plain.err;
        EXPECT_FALSE(fs::exists(parent / L"site")) << where;

        std::vector<std::wstring> allowed = publish;
        allowed.push_back(L"--allow-outside-files");
        const HostRun run = CRunningHost(allowed, system).Finish();
        ASSERT_EQ(run.exitCode, 0u) << where << ": " << run.err;
        EXPECT_NE(run.err.find("publish: link 0 "), std::string::npos) << where << ": " << run.err;
        EXPECT_NE(run.err.find((parent / c.file).string()), std::string::npos) << where << ": " << run.err;
        EXPECT_NE(run.err.find(" to " + published + "\n"), std::string::npos) << where << ": " << run.err;
        EXPECT_EQ(ReadBytes(parent / L"site" / published), ReadBytes(parent / c.file)) << where;
        if (c.warning) {
            EXPECT_NE(run.err.find("publish: warning: link 0 "), std::string::npos) << where << ": " << run.err;
            EXPECT_NE(run.err.find(c.warning), std::string::npos) << where << ": " << run.err;
        } else {
            EXPECT_EQ(run.err.find("warning"), std::string::npos) << where << ": " << run.err;
        }
    }
    EXPECT_EQ(RunUnixShell("rm '" + UnixPath((project / L"x.pdf").wstring()) + "'"), 0);
}
