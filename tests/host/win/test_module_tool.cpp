// The module's tool run from the host: arguments as written, records of megabytes through its pipes both ways,
// its new record's bytes as they are, and its own reason when it refuses.
#include "host/common/HostError.h"
#include "host/tool/ModuleTool.h"
#include "host/tool/RecordTool.h"
#include "platform/Unicode.h"
#include "tests/host/win/HostProcess.h"
#include "tests/host/win/PublishTestFiles.h"
#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> Bytes(const RecordBytes& record) { return std::vector<BYTE>(record.bytes.begin(), record.bytes.end()); }

std::u16string Text(const CString& text) { return std::u16string(text.GetString(), text.GetLength()); }

CString FromPath(const std::filesystem::path& path) { return CString(path.u16string().c_str()); }

// The message of the HostError that the call throws; empty when it throws none.
template <typename Call>
std::u16string Refusal(Call call)
{
    try {
        call();
    } catch (const HostError& e) {
        return Text(e.message);
    }
    return {};
}

} // namespace

// Each argument comes back whole from the system's own splitting of the command line.
TEST(ModuleTool, ArgumentsReachTheProgramAsWritten)
{
    const std::vector<std::u16string> args { u"add-pages", u"", u"C:\\a folder\\site map.xml", u"C:\\ends in a backslash\\",
        u"say \"hi\"", u"a\\\"b", u"\\\\server\\share\\\\", u"Caf\u00E9 \u2713", u"--under=3" };
    CString line(u"tool.exe");
    for (const std::u16string& arg : args)
        line += u" " + CommandLineArgument(CString(arg.c_str()));
    int count = 0;
    LPWSTR* split = CommandLineToArgvW(reinterpret_cast<const wchar_t*>(line.GetString()), &count);
    ASSERT_TRUE(split);
    std::vector<std::u16string> back;
    for (int i = 1; i < count; ++i)
        back.emplace_back(reinterpret_cast<const char16_t*>(split[i]));
    LocalFree(split);
    EXPECT_EQ(back, args) << "the command line: " << Utf16ToUtf8(line.View());
}

TEST(ModuleTool, AProgramThatCannotStartIsNamed)
{
    const CString missing = FromPath(FreshFolder(L"module-tool-missing") / L"ramulet-inspect.exe");
    EXPECT_EQ(Refusal([&] { RunProgram(missing, {}, {}); }), u"cannot run " + Text(missing) + u": no such file");
}

// 33,000 items and a chain 200 deep: over 2 MB go in and megabytes of JSON come out, and every item's text
// and depth arrive in the order of the object's link slots.
TEST(ModuleTool, ARecordOfMegabytesGoesInAndItsOutlineComesBack)
{
    RecordBytes record;
    record.Version(101).ItemCount(3001);
    std::vector<OutlineItem> expected;
    const auto item = [&](const std::u16string& text, int depth, std::uint32_t children) {
        record.Item(text, u"page.html", 1, children);
        expected.push_back({ CString(text.c_str()), depth });
    };
    for (int i = 0; i < 3000; ++i) {
        const std::u16string number(reinterpret_cast<const char16_t*>(std::to_wstring(i).c_str()));
        item(u"Seite " + number + u" \u00FC", 0, 10);
        for (int j = 0; j < 10; ++j)
            item(u"Unterseite " + number + u"." + static_cast<char16_t>(u'0' + j), 1, 0);
    }
    for (int depth = 0; depth < 200; ++depth)
        item(u"Tiefe", depth, depth < 199 ? 1 : 0);
    record.Fields().Breakpoints({});
    ASSERT_GT(record.bytes.size(), 2000000u);

    const std::vector<OutlineItem> outline = RecordOutline(Bytes(record));
    ASSERT_EQ(outline.size(), expected.size());
    for (size_t i = 0; i < outline.size(); ++i) {
        ASSERT_EQ(Text(outline[i].text), Text(expected[i].text)) << "item " << i;
        ASSERT_EQ(outline[i].depth, expected[i].depth) << "item " << i;
    }
}

// A site whose file has spaces and accents in its path: the tool counts its pages that the menu does not
// link, and gives the new record byte for byte; an item number the menu does not have is refused in the
// tool's own words.
TEST(ModuleTool, TheToolCountsAndAddsThePagesOrGivesItsReason)
{
    const std::filesystem::path site = FreshFolder(L"module-tool site \u00E4") / L"Seiten f\u00FCr Caf\u00E9.xml";
    std::filesystem::copy_file(SourcePath(L"examples/site.xml"), site);
    RecordBytes menu;
    menu.Version(101).ItemCount(1).Item(u"Start", u"index.html", 1, 0).Fields().Breakpoints({});
    EXPECT_EQ(UnlinkedSitePageCount(Bytes(menu), FromPath(site)), 3);

    RecordBytes added;
    added.Version(101).ItemCount(4).Item(u"Start", u"index.html", 1, 0);
    for (const auto& [name, url] : { std::pair<std::u16string, std::u16string> { u"\u00DCber uns", u"about.html" },
             { u"Produkte", u"products.html" }, { u"Kontakt", u"contact.html" } })
        added.Item(name, url, 1, 0, u"", u"", name);
    added.Fields().Breakpoints({});
    EXPECT_EQ(WithUnlinkedSitePages(Bytes(menu), FromPath(site), kTopOfMenu), Bytes(added));

    EXPECT_EQ(Refusal([&] { WithUnlinkedSitePages(Bytes(menu), FromPath(site), 1); }),
        u"--under: the menu has no item 1; its items are numbered 0 to 0");
}
