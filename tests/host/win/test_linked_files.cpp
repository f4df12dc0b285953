// publish copies the local files that links name into the sub-folders the page points to, and refuses to
// publish a page whose local links would be broken unless told to.
#include "PublishTestFiles.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::wstring> PublishWithLinks(const fs::path& out, const std::vector<std::wstring>& links)
{
    std::vector<std::wstring> args { L"publish", L"--assets", SourcePath(L"node_modules"), L"--out", out.wstring(),
        L"--folder", L"pdf|docs", L"--folder", L"PNG|Media/Pictures" };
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
    EXPECT_EQ(run.err, "");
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
