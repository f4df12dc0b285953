// The host's command line as a new user types it: what it refuses says why in one line, and nothing is
// written or left waiting.
#include "PublishTestFiles.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Arguments for a publish into `out`, shared by two tests: the refusal table passes a folder named
// after a device, and the help test appends --help to a command that names a real output folder.
std::vector<std::wstring> Publish(const fs::path& out)
{
    return { L"publish", L"--assets", SourcePath(L"node_modules"), L"--out", out.wstring() };
}

// A file just over the input limit, all holes.
void MakeSparseFile(const fs::path& path, LONGLONG size)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // ASSERT needs a function returning void, and on failure it leaves this helper, not the test
    // that called it.
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end {};
    end.QuadPart = size;
    // Setting the end past the start of an empty file gives it its length without writing any
    // data, so a file of over 1 GiB is quick to make.
    EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
    CloseHandle(file);
}

} // namespace

TEST(CommandLine, WhatItCannotUseIsRefusedWithTheReasonAndNothingIsWritten)
{
    const fs::path folder = FreshFolder(L"command-line-input");
    const std::wstring f = folder.wstring() + L"\\";
    const std::wstring example = SourcePath(L"examples/menu-record.bin");
    fs::copy_file(example, folder / L"menu.bin");
    // 1,073,741,825 bytes, one more than 1 GiB, so the case sits right on the wrong side of the
    // limit.
    MakeSparseFile(folder / L"huge.xml", (LONGLONG(1) << 30) + 1);
    // Taken after the two input files are made, so they count as expected and whatever a run adds
    // to the folder shows up as a difference.
    const auto before = Names(folder);
    const struct {
        std::vector<std::wstring> args;
        // A part of the message that must appear on standard error. Some numbers are worked out:
        // 8000 wide at offset 200 is reported as 8400, which is 8000 + 2 * 200. The link numbers
        // depend on the record: 22 is the first one past the end without --record, 11 the first
        // one past the end of menu.bin.
        const char* reason;
    } cases[] = {
        // Names Windows keeps for devices, with or without an extension, in any folder.
        { { L"show", L"urls", L"--record", L"aux.txt" }, "for the device AUX" },
        { { L"show", L"urls", L"--record", f + L"Com1.bin" }, "for the device COM1" },
        { { L"preview", L"--out", L"nul.png" }, "for the device NUL" },
        { { L"preview", L"--out", f + L"lpt1.PNG" }, "for the device LPT1" },
        { { L"resave", example, L"com1.bin" }, "for the device COM1" },
        { { L"new", f + L"con .bin" }, "for the device CON" },
        { Publish(folder / L"aux"), "for the device AUX" },
        // Inputs that are not regular files, or too large to be one.
        { { L"show", L"urls", L"--site", L"Z:\\dev\\zero" }, "not a regular file" },
        { { L"show", L"urls", L"--record", L"Z:\\dev\\urandom" }, "not a regular file" },
        { { L"show", L"urls", L"--record", folder.wstring() }, "cannot read the record: it is a folder" },
        { { L"show", L"urls", L"--record", f + L"missing.bin" }, "cannot read the record: no such file" },
        { { L"show", L"urls", L"--site", f + L"huge.xml" }, "larger than the limit of 1 GiB" },
        // Limits by name, failures in words.
        { { L"preview", L"--out", f + L"x.png", L"--size", L"9000x10" }, "limit of 8192 pixels" },
        { { L"preview", L"--out", f + L"x.png", L"--size", L"8000x100", L"--at", L"200,0" }, "8400x100 pixels, larger than the limit of 8192" },
        { { L"preview", L"--out", L"C:\\no-such-folder\\p.png" }, "cannot write the picture: the folder does not exist" },
        // Links that no item has, words that are no options, verbs that do not exist.
        { { L"show", L"urls", L"--set-url", L"22=x" }, "there is no link 22: the menu's links are numbered 0 to 21" },
        { { L"show", L"urls", L"--record", f + L"menu.bin", L"--set-url=11=x" }, "numbered 0 to 10" },
        { { L"show", L"urls", L"stray" }, "unexpected argument \"stray\"" },
        { { L"publish", L"--out", f + L"site", L"--allow-missing-files=yes" }, "--allow-missing-files: takes no value" },
        { { L"bogus" }, "unknown command \"bogus\"" },
    };
    for (const auto& c : cases) {
        const HostRun run = RunHost(c.args);
        const std::string where = fs::path(c.args.back()).string();
        EXPECT_EQ(run.exitCode, 1u) << where << ": " << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << where << ": " << run.err;
        // Failure HRESULTs have the top bit set, so the common ones print as 0x8 and seven more
        // digits; the user should get words instead.
        EXPECT_EQ(run.err.find("0x8"), std::string::npos) << "a raw HRESULT: " << run.err;
        EXPECT_EQ(run.out, "");
        // `before` stays as it was at the start, so a file left behind fails its own case and the
        // ones after it.
        EXPECT_EQ(Names(folder), before) << where;
    }
    fs::remove(folder / L"huge.xml");
}

TEST(CommandLine, OptionsTakeTheirValueAfterAnEqualsSignToo)
{
    const std::wstring record = SourcePath(L"examples/menu-record.bin");
    // The value 1=a=b splits at its first equals sign: link 1 gets the address a=b. In the joined
    // form below, one more equals sign comes before it and ends the option's name.
    const HostRun spaced = RunHost({ L"show", L"html", L"--record", record, L"--folder", L"pdf|docs", L"--set-url", L"1=a=b" });
    const HostRun joined = RunHost({ L"show", L"html", L"--record=" + record, L"--folder=pdf|docs", L"--set-url=1=a=b" });
    ASSERT_EQ(spaced.exitCode, 0u) << spaced.err;
    ASSERT_EQ(joined.exitCode, 0u) << joined.err;
    // These two searches show that the options took effect; without them, two runs that both
    // ignored their options would still compare equal below.
    EXPECT_NE(spaced.out.find("href=\"a=b\""), std::string::npos);
    EXPECT_NE(spaced.out.find("href=\"./docs/preisliste-2024.pdf\""), std::string::npos);
    EXPECT_EQ(joined.out, spaced.out);

    const fs::path out = FreshFolder(L"equals") / L"site";
    const HostRun run = RunHost({ L"publish", L"--assets=" + SourcePath(L"node_modules"), L"--out=" + out.wstring(),
        L"--id=Menu", L"--media=1:600" });
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_NE(ReadBytes(out / L"index.html").find("<div id=\"kv_Menu\">"), std::string::npos);
}

TEST(CommandLine, HelpPrintsTheUsageAndSucceedsWithoutDoingAnything)
{
    const fs::path folder = FreshFolder(L"help");
    for (const std::vector<std::wstring>& args : { std::vector<std::wstring> { L"--help" },
             std::vector<std::wstring> { L"show", L"--help" }, Publish(folder / L"site"), std::vector<std::wstring> {} }) {
        // The elements of the list are const, so --help goes onto a copy.
        std::vector<std::wstring> withHelp = args;
        // An empty command line gets the same usage text, but as an error: on standard error and
        // with status 1.
        const bool asked = !args.empty();
        if (asked && args[0] == L"publish")
            withHelp.push_back(L"--help");
        const HostRun run = RunHost(withHelp);
        EXPECT_EQ(run.exitCode, asked ? 0u : 1u) << run.err;
        const std::string& usage = asked ? run.out : run.err;
        // Searching backwards from position 0 can match only at the start, so nothing may come
        // before the usage.
        EXPECT_EQ(usage.rfind("usage:\n", 0), 0u) << usage;
        for (const char* verb : { "new RECORD", "resave IN OUT", "show urls", "publish --out DIR", "preview --out FILE.png",
                 "inspect record" })
            EXPECT_NE(usage.find(std::string("\n  corvane ") + verb), std::string::npos) << verb;
        // The publish case names a folder inside this one, so an empty listing shows that --help
        // kept it from running.
        EXPECT_TRUE(Names(folder).empty());
    }
}

// The site text comes as UTF-8, with or without its mark, or as UTF-16 with one; anything else is named with
// the offset of its first bad byte, not read as an empty tree or with replacement characters.
TEST(CommandLine, SiteTextsAreUtf8OrUtf16WithAMarkAndNothingElse)
{
    const fs::path folder = FreshFolder(L"site-texts");
    // 43 bytes: 18 before the two-byte Ü, 23 after it. The offsets expected below rest on this
    // text, so a change here moves them.
    const std::string site = "<site><page name=\"\xC3\x9C\" url=\"a.html\"/></site>";
    std::string utf16 = "\xFF\xFE";
    // Low byte first, to match the FF FE mark: Ü becomes DC 00. The 42 units and the mark make 86
    // bytes.
    for (char16_t unit : std::u16string_view(u"<site><page name=\"\u00DC\" url=\"a.html\"/></site>"))
        utf16 += { static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8) };
    const struct {
        const char* name;
        // Offsets count from the start of the file, mark included, and name where the bad
        // character begins. In latin1, DC at 18 would open a two-byte character but a quote
        // follows. In utf16-odd, the lone x at 86 is half a unit. In utf8-cut, E2 at 43 opens a
        // three-byte character that ends after two.
        std::string bytes;
        const char* error;  // none when the text is taken
    } cases[] = {
        { "utf8", site, nullptr },
        { "utf8-mark", "\xEF\xBB\xBF" + site, nullptr },
        { "utf16", utf16, nullptr },
        { "latin1", "<site><page name=\"\xDC\"/></site>", "the byte at offset 18 (0xDC) starts no character" },
        { "utf16-odd", utf16 + "x", "the byte at offset 86 (0x78) starts no character" },
        { "utf8-cut", site + "\xE2\x82", "the byte at offset 43 (0xE2) starts no character" },
    };
    for (const auto& c : cases) {
        const fs::path path = folder / (std::string(c.name) + ".xml");
        WriteBytes(path, c.bytes);
        const HostRun run = RunHost({ L"show", L"urls", L"--site", path.wstring() });
        EXPECT_EQ(run.exitCode, c.error ? 1u : 0u) << c.name << ": " << run.err;
        if (c.error) {
            EXPECT_NE(run.err.find(c.error), std::string::npos) << c.name << ": " << run.err;
            EXPECT_NE(run.err.find("neither UTF-8 nor UTF-16 with a byte order mark"), std::string::npos) << run.err;
        }
    }
}
