#include "inspect/Inspect.h"
#include "tests/helpers/TemporaryFolder.h"
#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Files of one test in a folder of its own, removed after it.
class AddSitePagesTest : public testing::Test {
protected:

    CString Write(const char* name, const std::string& bytes)
    {
        const auto path = m_folder / name;
        std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
        return Utf8ToUtf16(path.string());
    }
    CString WriteRecord(const RecordBytes& record)
    {
        return Write("menu.bin", std::string(record.bytes.begin(), record.bytes.end()));
    }

    CTemporaryFolder m_folder { "ramulet-add-pages" };
};

// Two items, a folder without a link holding "./about.html#team" the second; more top items follow.
RecordBytes MenuItems(int topItems)
{
    RecordBytes b;
    b.Version(101).ItemCount(topItems);
    b.Item(u"Home", u"index.html", 1, 0);
    b.Item(u"More", u"", 1, 1).Item(u"Team", u"./about.html#team", 1, 0);
    return b;
}

// Pages at any depth in document order; "products.html" twice; one page without a url; an element that is
// no folder hides its page; the last page is linked already by its full address.
const char kSite[] = R"(<?xml version="1.0" encoding="utf-8"?>
<site>
<page name="Start" url="index.html" current_page="true"/>
<folder name="Company">
<page name="About us" url="about.html"/>
<folder name="Shop"><page name="Products" url="products.html?from=menu"/></folder>
<page name="Again" url="products.html"/>
<page name="Nothing" url=""/>
</folder>
<other><page name="Hidden" url="hidden.html"/></other>
<page name="Café au lait" url="cafe.html"/>
<page name="Press" url="https://example.com/press"/>
</site>
)";

RecordBytes Tail(RecordBytes b)
{
    b.Fields().Breakpoints({ { u"-1", u"10" } });
    return b;
}

} // namespace

TEST_F(AddSitePagesTest, AddsEachUnlinkedPageOnceInSiteOrderUnderTheChosenItem)
{
    RecordBytes menu = MenuItems(3);
    menu.Item(u"Press", u"https://example.com/press", 1, 0);
    const CString record = WriteRecord(Tail(menu));
    const CString site = Write("site.xml", kSite);

    // Items as the site's pages: the name as text and as text copy, the url as link, open, no target.
    const auto added = [](RecordBytes& b) {
        b.Item(u"Products", u"products.html?from=menu", 1, 0, u"", u"", u"Products");
        b.Item(u"Caf\u00E9 au lait", u"cafe.html", 1, 0, u"", u"", u"Caf\u00E9 au lait");
    };
    RecordBytes atTop = MenuItems(5);
    atTop.Item(u"Press", u"https://example.com/press", 1, 0);
    added(atTop);
    RecordBytes underMore;
    underMore.Version(101).ItemCount(3);
    underMore.Item(u"Home", u"index.html", 1, 0);
    underMore.Item(u"More", u"", 1, 3).Item(u"Team", u"./about.html#team", 1, 0);
    added(underMore);
    underMore.Item(u"Press", u"https://example.com/press", 1, 0);
    RecordBytes underTeam;
    underTeam.Version(101).ItemCount(3);
    underTeam.Item(u"Home", u"index.html", 1, 0);
    underTeam.Item(u"More", u"", 1, 1).Item(u"Team", u"./about.html#team", 1, 2);
    added(underTeam);
    underTeam.Item(u"Press", u"https://example.com/press", 1, 0);

    const struct {
        int under;
        std::vector<BYTE> expected;
    } cases[] = {
        { -1, Tail(atTop).bytes },
        { 1, Tail(underMore).bytes },
        { 2, Tail(underTeam).bytes },
    };
    for (const auto& c : cases) {
        std::string out;
        CString error;
        ASSERT_EQ(AddSitePages({ record, site, c.under, false }, out, error), 0) << Utf16ToUtf8(error.View());
        EXPECT_EQ(std::vector<BYTE>(out.begin(), out.end()), c.expected) << "under " << c.under;
    }
    std::string out;
    CString error;
    ASSERT_EQ(AddSitePages({ record, site, -1, true }, out, error), 0);
    EXPECT_EQ(out, "2\n");
}

TEST_F(AddSitePagesTest, APageLinkedWithABookmarkOrAQueryIsLinkedAlready)
{
    const auto menu = [](bool withPress) {
        RecordBytes b = MenuItems(withPress ? 5 : 4);
        b.Item(u"Shop", u"products.html#top", 1, 0).Item(u"Caf\u00E9", u"./cafe.html?x=1", 1, 0);
        if (withPress)
            b.Item(u"Press", u"https://example.com/press", 1, 0, u"", u"", u"Press");
        return Tail(b);
    };
    const CString record = WriteRecord(menu(false));
    const CString site = Write("site.xml", kSite);
    std::string count;
    std::string out;
    CString error;
    ASSERT_EQ(AddSitePages({ record, site, -1, true }, count, error), 0);
    EXPECT_EQ(count, "1\n");
    ASSERT_EQ(AddSitePages({ record, site, -1, false }, out, error), 0);
    EXPECT_EQ(std::vector<BYTE>(out.begin(), out.end()), menu(true).bytes);
}

TEST_F(AddSitePagesTest, BadInputIsNamedAndGivesNoRecord)
{
    const CString record = WriteRecord(Tail(MenuItems(2)));
    const CString site = Write("site.xml", kSite);
    const CString noPages = Write("empty.xml", "<site><folder name=\"a\"><page name=\"b\" url=\"\"/></folder></site>");
    const CString shortRecord = Write("short.bin", std::string("\x65\0\0\0\x01", 5));
    const struct {
        AddPagesRequest request;
        const char16_t* says;
    } cases[] = {
        { { record, site, 3, false }, u"--under: the menu has no item 3; its items are numbered 0 to 2" },
        { { record, noPages, -1, false }, u"the site has no page with a url" },
        { { record, Write("none", "") + u"-missing", -1, false }, u"cannot read the site text: no such file" },
        { { shortRecord, site, -1, false }, u"the record ends early" },
    };
    for (const auto& c : cases) {
        std::string out;
        CString error;
        EXPECT_EQ(AddSitePages(c.request, out, error), 1) << Utf16ToUtf8(c.says);
        EXPECT_EQ(out, "");
        EXPECT_NE(error.Find(c.says), -1) << Utf16ToUtf8(error.View());
    }
}
