// The host's verbs as a shell runs them: what they print, and the page folder that publish leaves.
#include "PublishTestFiles.h"

#include "tests/model/RecordBytes.h"
#include "tests/output/ExpectedPageTexts.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

using expected_text::WithId;

namespace {

std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// A folder label with a non-ASCII text holding a link to a file beside the record, then a plain link; the
// default settings, and breakpoint 1 at 8 points beside the default breakpoint's 10.
fs::path SmallRecord()
{
    const fs::path path = FreshFolder(L"record") / L"small.bin";
    RecordBytes record;
    record.Version(101).ItemCount(2);
    record.Item(u"Caf\u00e9", u"", 1, 1).Item(u"Preise", u"file://.\\prices.pdf", 0, 0, u"_blank");
    record.Item(u"Home", u"index.html", 0, 0).Fields().Breakpoints({ { u"-1", u"10" }, { u"1", u"8" } });
    WriteBytes(path, std::string(record.bytes.begin(), record.bytes.end()));
    WriteBytes(path.parent_path() / L"prices.pdf", "%PDF-1.4 prices");
    return path;
}

const std::string kSmallHtml = Lines({
    R"(<ul id="$ID$">)",
    R"(<li><a href="#" class="treemenu_folder">&nbsp;</a>Caf&#233;)",
    R"(<ul class="treemenu_expanded">)",
    R"(<li><span class="treemenu_item">&nbsp;</span> <a href="./files/prices.pdf" target="_blank">Preise</a>)",
    R"(</li>)",
    R"(</ul>)",
    R"(</li>)",
    R"(<li><span class="treemenu_item">&nbsp;</span> <a href="index.html" target="_self">Home</a>)",
    R"(</li>)",
    R"(</ul>)",
});

} // namespace

TEST(HostVerbs, ShowPrintsTheObjectsTextsAndListsExactly)
{
    const std::wstring record = SmallRecord().wstring();
    struct Case {
        std::vector<std::wstring> args;
        std::string out;
    } cases[] = {
        { { L"show", L"resources" }, "[\"jquery-1.12.4.min.js\",\"fontawesome-webfont.ttf\"]\n" },
        { { L"show", L"fonts", L"--record", record }, "[\"Arial\"]\n" },
        // The publish folders given so far are handed over together: the later pdf entry wins.
        { { L"show", L"html", L"--record", record, L"--folder", L"pdf|docs", L"--folder", L"PDF|Files" }, kSmallHtml },
        { { L"show", L"breakpoint-css", L"1", L"--record", record }, expected_text::BreakpointFragment(u"11") },
        // Selecting breakpoint 1 loads its size into the main sheet's font size; breakpoint 7 has none.
        { { L"show", L"breakpoint-css", L"7", L"--record", record, L"--breakpoint", L"1" },
            expected_text::BreakpointFragment(u"11") },
    };
    for (const Case& c : cases) {
        const HostRun run = RunHost(c.args);
        EXPECT_EQ(run.exitCode, 0u) << run.err;
        EXPECT_EQ(run.out, c.out) << std::string(c.args[1].begin(), c.args[1].end());
    }
}

TEST(HostVerbs, TheExampleRecordIsWhatTheModuleStoresForIt)
{
    const fs::path copy = FreshFolder(L"example") / L"resaved.bin";
    const std::wstring example = SourcePath(L"examples/menu-record.bin");
    const HostRun run = RunHost({ L"resave", example, copy.wstring() });
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    const std::string bytes = ReadBytes(example);
    EXPECT_GT(bytes.size(), 100u);
    EXPECT_EQ(ReadBytes(copy), bytes);
}

// The bare page; test_publish_document.cpp has the document that publish puts around it by default.
TEST(HostVerbs, PublishWritesThePageWithTheIdentifierInPlaceAndTheSupportFiles)
{
    const fs::path out = FreshFolder(L"publish") / L"site";
    const HostRun run = RunHost({ L"publish", L"--assets", SourcePath(L"node_modules"), L"--out", out.wstring(),
        L"--record", SmallRecord().wstring(), L"--folder", L"pdf|files", L"--id", L"Menu_2", L"--media", L"1:600",
        L"--media", L"-1:1200", L"--plain" });
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Names(out),
        (std::set<std::wstring> { L"index.html", L"jquery-1.12.4.min.js", L"fontawesome-webfont.ttf",
            L"fontawesome-icons.css", L"files" }));
    EXPECT_EQ(Names(out.parent_path()), std::set<std::wstring> { L"site" });
    EXPECT_EQ(ReadBytes(out / L"files" / L"prices.pdf"), "%PDF-1.4 prices");

    // The object's texts as the page texts' own tests expect them, with the identifier in place.
    const std::string page = Lines({
        "<!DOCTYPE html>",
        "<html>",
        "<head>",
        R"(<meta charset="utf-8">)",
        R"(<meta name="viewport" content="width=device-width, initial-scale=1">)",
        "<title>Menu_2</title>",
        R"(<link rel="stylesheet" href="fontawesome-icons.css">)",
        "<style>",
    })
        + WithId(expected_text::StyleSheet(), "Menu_2")
        // The wider query first, so that the narrower one wins where both apply.
        + Lines({ "@media (max-width: 1200px)", "{" }) + WithId(expected_text::BreakpointFragment(u"13"), "Menu_2")
        + Lines({ "}", "@media (max-width: 600px)", "{" }) + WithId(expected_text::BreakpointFragment(u"11"), "Menu_2")
        + Lines({
            "}",
            "</style>",
            R"(<script src="jquery-1.12.4.min.js"></script>)",
            "<script>",
            "$(document).ready(function()",
            "{",
        })
        + WithId(expected_text::Script(u"plus-circle", u"minus-circle"), "Menu_2")
        + Lines({
            "});",
            "</script>",
            "</head>",
            "<body>",
            R"(<div id="kv_Menu_2">)",
        })
        + WithId(kSmallHtml, "Menu_2") + Lines({ "</div>", "</body>", "</html>" });
    EXPECT_EQ(ReadBytes(out / L"index.html"), page);

    EXPECT_EQ(ReadBytes(out / L"fontawesome-icons.css"),
        Lines({
            "@font-face {",
            "  font-family: 'FontAwesome';",
            "  src: url('fontawesome-webfont.ttf') format('truetype');",
            "  font-weight: normal;",
            "  font-style: normal;",
            "}",
            ".fa {",
            "  display: inline-block;",
            "  font: normal normal normal 14px/1 FontAwesome;",
            "  font-size: inherit;",
            "  text-rendering: auto;",
            "  -webkit-font-smoothing: antialiased;",
            "  -moz-osx-font-smoothing: grayscale;",
            "}",
            ".fa-plus-circle:before {",
            R"(  content: "\f055";)",
            "}",
            ".fa-minus-circle:before {",
            R"(  content: "\f056";)",
            "}",
        }));

    // The support files are the packages' own files, byte for byte.
    const std::string jquery = ReadBytes(out / L"jquery-1.12.4.min.js");
    EXPECT_EQ(jquery.rfind("/*! jQuery v1.12.4 ", 0), 0u);
    EXPECT_EQ(jquery, ReadBytes(SourcePath(L"node_modules/jquery/dist/jquery.min.js")));
    const std::string font = ReadBytes(out / L"fontawesome-webfont.ttf");
    EXPECT_EQ(font.substr(0, 4), std::string("\0\1\0\0", 4));  // a TrueType font
    EXPECT_EQ(font, ReadBytes(SourcePath(L"node_modules/font-awesome/fonts/fontawesome-webfont.ttf")));
}

TEST(HostVerbs, PublishRefusesAnIdentifierThatWouldChangeTheMarkupOrSelectors)
{
    const fs::path parent = FreshFolder(L"bad-id");
    for (const wchar_t* id : { L"", L"9lives", L"-x", L"a b", L"a\"b", L"a'b", L"a<b>", L"a.b", L"a#b", L"caf\u00e9" }) {
        const HostRun run = RunHost(
            { L"publish", L"--assets", SourcePath(L"node_modules"), L"--out", (parent / L"site").wstring(), L"--id", id });
        EXPECT_EQ(run.exitCode, 1u) << std::wstring(id).size();
        EXPECT_EQ(run.err.rfind("--id: ", 0), 0u) << run.err;
        EXPECT_TRUE(Names(parent).empty());
    }
}

// Each failure leaves the target as it was and no staging folder beside it.
TEST(HostVerbs, PublishThatCannotWriteLeavesNothingBehind)
{
    const fs::path parent = FreshFolder(L"unwritable");
    WriteBytes(parent / L"plain-file", "keep");
    fs::create_directories(parent / L"blocked" / L"jquery-1.12.4.min.js");
    WriteBytes(parent / L"blocked" / L"index.html", "old page");
    const std::set<std::wstring> before = Names(parent);

    struct Case {
        const wchar_t* out;
        const char* error;
    } cases[] = {
        { L"plain-file", "exists and is not a folder" },
        { L"missing-parent\\site", "cannot create the folder" },
        { L"blocked", "a folder stands where a published file belongs" },
    };
    for (const Case& c : cases) {
        const HostRun run = RunHost({ L"publish", L"--assets", SourcePath(L"node_modules"), L"--out",
            (parent / c.out).wstring() });
        EXPECT_EQ(run.exitCode, 1u);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(Names(parent), before);
    }
    EXPECT_EQ(ReadBytes(parent / L"plain-file"), "keep");
    EXPECT_EQ(Names(parent / L"blocked"), (std::set<std::wstring> { L"index.html", L"jquery-1.12.4.min.js" }));
    EXPECT_EQ(ReadBytes(parent / L"blocked" / L"index.html"), "old page");

    // Missing support files are found before anything is written.
    const HostRun run = RunHost({ L"publish", L"--assets", (parent / L"no-assets").wstring(), L"--out",
        (parent / L"site").wstring() });
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_NE(run.err.find("cannot read the support file"), std::string::npos) << run.err;
    EXPECT_EQ(Names(parent), before);
}

TEST(HostVerbs, PublishIntoAnExistingFolderReplacesOnlyItsOwnFiles)
{
    const fs::path out = FreshFolder(L"existing") / L"site";
    fs::create_directories(out);
    WriteBytes(out / L"index.html", "old page");
    WriteBytes(out / L"notes.txt", "the user's");
    const HostRun run = RunHost({ L"publish", L"--assets", SourcePath(L"node_modules"), L"--out", out.wstring() });
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(Names(out),
        (std::set<std::wstring> { L"index.html", L"notes.txt", L"jquery-1.12.4.min.js", L"fontawesome-webfont.ttf",
            L"fontawesome-webfont.woff2" }));
    EXPECT_EQ(ReadBytes(out / L"notes.txt"), "the user's");
    EXPECT_EQ(ReadBytes(out / L"index.html").rfind("<!DOCTYPE html>\r\n", 0), 0u);
    EXPECT_EQ(Names(out.parent_path()), std::set<std::wstring> { L"site" });
}

// Script links are the designer's own and are published as stored, each named as a warning; a scheme is read
// as a browser reads it (leading spaces, and tabs and line breaks anywhere, do not count).
TEST(HostVerbs, PublishWarnsOfEveryLinkThatRunsScript)
{
    const fs::path out = FreshFolder(L"script-links") / L"site";
    const struct {
        const wchar_t* link;
        bool warned;
    } links[] = {
        { L"javascript:alert(1)", true },
        { L" \tJavaScript:alert(2)", true },
        { L"java\nscript:alert(3)", true },
        { L"java&#x73;cript:alert(4)", false },
        { L"https://example.com/javascript:", false },
        { L"JAVASCRIPT:", true },
    };
    std::vector<std::wstring> args { L"publish", L"--assets", SourcePath(L"node_modules"), L"--out", out.wstring() };
    for (size_t i = 0; i < std::size(links); ++i) {
        args.push_back(L"--set-url");
        args.push_back(std::to_wstring(i + 1) + L"=" + links[i].link);
    }
    const HostRun run = RunHost(args);
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    for (size_t i = 0; i < std::size(links); ++i) {
        const std::string named = "warning: link " + std::to_string(i + 1) + " runs script";
        EXPECT_EQ(run.err.find(named) != std::string::npos, links[i].warned) << i << ": " << run.err;
    }
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 4) << run.err;
    EXPECT_NE(ReadBytes(out / L"index.html").find("<a href=\"javascript:alert(1)\" target=\"_self\">"), std::string::npos);
}
