// The module's tool as the editor runs it on Windows: arguments in UTF-16, records through pipes, and files
// put in place while other programs hold them open.
#include "tests/host/win/HostProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

struct ToolFolder {
    ToolFolder() { fs::create_directories(path); }
    ~ToolFolder() { fs::remove_all(path); }
    fs::path path { fs::path(TestFolder()) / L"tool test \u00E4\u00F6" };
};

const wchar_t* const kSiteText = L"<site><folder name=\"A\"><page name=\"Start\" url=\"index.html\"/></folder>"
                                 L"<page name=\"Caf\u00E9\" url=\"cafe.html\"/></site>";

void WriteUtf8(const fs::path& path, const std::wstring& text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(length - 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), length, nullptr, nullptr);
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

HostRun RunTool(const std::vector<std::wstring>& args)
{
    return CRunningHost(TestFolder() + L"ramulet-inspect.exe", args, {}, std::wstring()).Finish();
}

bool LeftoversBeside(const fs::path& folder)
{
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().wstring().find(L".writing-") != std::wstring::npos)
            return true;
    return false;
}

} // namespace

TEST(ToolOnWindows, MakesARecordAtAPathWithSpacesAndAccentsFromTheSiteItNames)
{
    ToolFolder folder;
    WriteUtf8(folder.path / L"s\u00EEte.xml", kSiteText);
    const fs::path record = folder.path / L"men\u00FC one.bin";
    const HostRun made = RunTool({ L"new", record.wstring(), L"--from-site", (folder.path / L"s\u00EEte.xml").wstring() });
    ASSERT_EQ(made.exitCode, 0u) << made.err;
    const HostRun shown = RunTool({ L"record", record.wstring() });
    ASSERT_EQ(shown.exitCode, 0u) << shown.err;
    EXPECT_NE(shown.out.find("\"m_strText\": \"Caf\xC3\xA9\""), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("\"m_strURL\": \"index.html\""), std::string::npos) << shown.out;
}

// A scanner or an indexer holds the old record a moment: the tool waits for it. One that keeps it open gets
// the reason, and the old record stays whole with nothing left beside it.
TEST(ToolOnWindows, PutsARecordInPlaceOfOneHeldOpenAMomentAndNamesOneHeldOpenLonger)
{
    ToolFolder folder;
    WriteUtf8(folder.path / L"site.xml", kSiteText);
    const fs::path record = folder.path / L"menu.bin";
    std::ofstream(record, std::ios::binary) << "old";
    const std::vector<std::wstring> args { L"new", record.wstring(), L"--from-site", (folder.path / L"site.xml").wstring() };

    HANDLE held = CreateFileW(record.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const HostRun refused = RunTool(args);
    EXPECT_EQ(refused.exitCode, 1u);
    EXPECT_NE(refused.err.find("another program has the file open"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadBytes(record), "old");
    EXPECT_FALSE(LeftoversBeside(folder.path));

    CloseHandle(held);
    // Held a moment: the double of Windows' rules refuses the first tries as such a holder does.
    const HostRun made
        = CRunningHost(TestFolder() + L"ramulet-inspect.exe", args, { { L"RAMULET_TEST_WINDOWS_FILES", L"busy=menu.bin" } }, std::wstring())
              .Finish();
    EXPECT_EQ(made.exitCode, 0u) << made.err;
    EXPECT_NE(ReadBytes(record), "old");
    EXPECT_FALSE(LeftoversBeside(folder.path));
}

// A read-only record stays as it is, as Windows keeps it (Wine's rename would replace it), and nothing is left
// beside it.
TEST(ToolOnWindows, LeavesAReadOnlyRecordAsItIs)
{
    ToolFolder folder;
    WriteUtf8(folder.path / L"site.xml", kSiteText);
    const fs::path record = folder.path / L"menu.bin";
    std::ofstream(record, std::ios::binary) << "old";
    ASSERT_TRUE(SetFileAttributesW(record.c_str(), FILE_ATTRIBUTE_READONLY));
    const HostRun refused = RunTool({ L"new", record.wstring(), L"--from-site", (folder.path / L"site.xml").wstring() });
    SetFileAttributesW(record.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(refused.exitCode, 1u);
    EXPECT_NE(refused.err.find("menu.bin: cannot write the record: the file is read-only"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadBytes(record), "old");
    EXPECT_FALSE(LeftoversBeside(folder.path));
}
