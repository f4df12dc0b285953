// Where the host's text goes: a console is given characters, which it shows whatever its code page; a file or
// a pipe gets UTF-8 bytes (the other host tests read them so).
#include "PublishTestFiles.h"

#include <gtest/gtest.h>

namespace {

const std::wstring kText = L"Caf\u00E9 \u2013 \u00DCbersicht";
const std::string kTextUtf8 = "Caf\xC3\xA9 \xE2\x80\x93 \xC3\x9C" "bersicht";

// A program's run on a console of its own, as console_run.exe reports it: its exit status, then its rows.
std::string OnConsole(const std::vector<std::wstring>& args, const wchar_t* program = L"corvane-host.exe")
{
    std::vector<std::wstring> command { TestFolder() + program };
    command.insert(command.end(), args.begin(), args.end());
    const HostRun run = CRunningHost(TestFolder() + L"console_run.exe", command, {}, std::wstring(), CREATE_NO_WINDOW).Finish();
    EXPECT_EQ(run.exitCode, 0u) << run.out << run.err;
    return run.out;
}

} // namespace

TEST(ConsoleOutput, AConsoleShowsTheCharactersOfOutputAndErrors)
{
    const std::string shown = OnConsole({ L"show", L"urls", L"--set-url", L"0=" + kText });
    EXPECT_EQ(shown.rfind("exit 0\n[\"" + kTextUtf8 + "\",\"", 0), 0u) << shown;

    const std::string refused = OnConsole({ kText });
    EXPECT_EQ(refused.rfind("exit 1\nunknown command \"" + kTextUtf8 + "\"\n", 0), 0u) << refused;
}

// The module's tool, which the editor runs beside the host and a user may run from a console, as the host.
TEST(ConsoleOutput, TheToolGivesAConsoleTheCharactersToo)
{
    const std::filesystem::path site = FreshFolder(L"console-tool") / L"site.xml";
    WriteBytes(site, "<site><page name=\"" + kTextUtf8 + "\" url=\"a.html\"/></site>");
    const std::string shown = OnConsole({ L"site", site.wstring() }, L"ramulet-inspect.exe");
    EXPECT_EQ(shown.rfind("exit 0\n", 0), 0u) << shown;
    EXPECT_NE(shown.find("\"name\": \"" + kTextUtf8 + "\""), std::string::npos) << shown;

    const std::string refused = OnConsole({ kText }, L"ramulet-inspect.exe");
    EXPECT_EQ(refused.rfind("exit 1\nunknown command \"" + kTextUtf8 + "\"", 0), 0u) << refused;
}

TEST(ConsoleOutput, APipeGetsUtf8Bytes)
{
    const HostRun shown = RunHost({ L"show", L"urls", L"--set-url", L"0=" + kText });
    EXPECT_EQ(shown.out.rfind("[\"" + kTextUtf8 + "\",\"", 0), 0u) << shown.out;
    const HostRun refused = RunHost({ kText });
    EXPECT_EQ(refused.err.rfind("unknown command \"" + kTextUtf8 + "\"\n", 0), 0u) << refused.err;
}
