#include "inspect/Inspect.h"

#include "tests/helpers/TemporaryFolder.h"
#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A site text in a file of its own, removed with the fixture.
class InspectSiteFile : public ::testing::Test {
protected:
    std::string Inspect(const std::string& utf8)
    {
        const std::filesystem::path path = m_folder / "site.xml";
        std::ofstream(path, std::ios::binary) << utf8;
        std::string out;
        CString error;
        EXPECT_EQ(InspectSite(Utf8ToUtf16(path.string()), out, error), 0);
        EXPECT_TRUE(error.IsEmpty());
        return out;
    }

    CTemporaryFolder m_folder { "ramulet-inspect-site" };
};

} // namespace

TEST_F(InspectSiteFile, PrintsTheTreeFromTheRootElement)
{
    const std::string out = Inspect("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<site>\n<folder name=\"\xC3\x9C\" x=\"\\\">"
                                    "<page name=\"P\" url=\"a/p.html\"/>done</folder>\n</site>\n");
    EXPECT_EQ(out,
        "{\n"
        "  \"name\": \"site\",\n"
        "  \"attributes\": {},\n"
        "  \"content\": \"\",\n"
        "  \"children\": [\n"
        "    {\n"
        "      \"name\": \"folder\",\n"
        "      \"attributes\": {\n"
        "        \"name\": \"\xC3\x9C\",\n"
        "        \"x\": \"\\\\\"\n"
        "      },\n"
        "      \"content\": \"done\",\n"
        "      \"children\": [\n"
        "        {\n"
        "          \"name\": \"page\",\n"
        "          \"attributes\": {\n"
        "            \"name\": \"P\",\n"
        "            \"url\": \"a/p.html\"\n"
        "          },\n"
        "          \"content\": \"\",\n"
        "          \"children\": []\n"
        "        }\n"
        "      ]\n"
        "    }\n"
        "  ]\n"
        "}\n");
}

TEST_F(InspectSiteFile, PrintsAnEmptyTextAsANamelessRoot)
{
    EXPECT_EQ(Inspect(""), "{\n  \"name\": \"\",\n  \"attributes\": {},\n  \"content\": \"\",\n  \"children\": []\n}\n");
}

TEST_F(InspectSiteFile, PrintsDeepNestingInLinearSpace)
{
    const int depth = 100000;
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<f>";
    for (int i = 0; i < depth; ++i)
        text += "</f>";
    const std::string out = Inspect(text);
    EXPECT_EQ(std::count(out.begin(), out.end(), '{'), 2 * depth);
    EXPECT_EQ(std::count(out.begin(), out.end(), '}'), 2 * depth);
    EXPECT_LT(out.size(), static_cast<size_t>(depth) * 1000);
    EXPECT_EQ(out.substr(out.size() - 2), "}\n");
}

// Every input error is one line and exit status 1, with nothing printed before it.
TEST(InspectInput, ErrorsAreOneLineWithNoOutput)
{
    const CTemporaryFolder folder("ramulet-inspect-input");
    std::ofstream(folder / "not-utf.xml", std::ios::binary) << "<site name=\"\xE9\"/>";
    const CString notUtf = Utf8ToUtf16((folder / "not-utf.xml").string());
    const struct {
        int (*inspect)(const CString&, std::string&, CString&);
        CString path;
        CString error;
    } cases[] = {
        { InspectSite, u"no-such-site.xml", u"no-such-site.xml: cannot read the site text: no such file" },
        { InspectSite, u".", u".: cannot read the site text: it is a folder" },
        { InspectSite, u"/dev/zero", u"/dev/zero: cannot read the site text: it is not a regular file (a device, a pipe or a socket)" },
        { InspectSite, notUtf, notUtf + u": the site text is neither UTF-8 nor UTF-16 with a byte order mark: the byte at "
                                        u"offset 12 (0xE9) starts no character" },
        { InspectRecord, u".", u".: cannot read the record: it is a folder" },
        { InspectRecord, u"/dev/urandom", u"/dev/urandom: cannot read the record: it is not a regular file (a device, a pipe or a socket)" },
    };
    for (const auto& c : cases) {
        std::string out;
        CString error;
        EXPECT_EQ(c.inspect(c.path, out, error), 1);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(out, "");
    }
}

// A UTF-16 text with its byte order mark reads as the same text in UTF-8.
TEST_F(InspectSiteFile, ReadsUtf16WithAByteOrderMark)
{
    const std::string utf8 = Inspect("<site><page name=\"\xC3\x9C\xF0\x9F\x98\x80\"/></site>");
    const char16_t text[] = u"\xFEFF<site><page name=\"\u00DC\U0001F600\"/></site>";
    std::string le;
    std::string be;
    for (char16_t unit : std::u16string_view(text)) {
        le += { static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8) };
        be += { static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF) };
    }
    EXPECT_EQ(Inspect(le), utf8);
    EXPECT_EQ(Inspect(be), utf8);
}

TEST(InspectIcons, PrintsNameAndCodePointPairsInRowOrder)
{
    std::string out;
    EXPECT_EQ(InspectIcons(out), 0);
    const std::string head = "[\n  [\n    \"500px\",\n    62062\n  ],\n  [\n    \"adjust\",\n    61506\n  ],\n";
    const std::string tail = "  [\n    \"youtube-square\",\n    61798\n  ]\n]\n";
    EXPECT_EQ(out.substr(0, head.size()), head);
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2 + 636 * 4);
}

TEST(InspectRecord, PrintsHundredThousandLevelsInLinearSpace)
{
    const int depth = 100000;
    CCorvaneExtension object;
    object.m_Items.clear();
    CMenuItem* at = &object.m_Items.emplace_back();
    for (int i = 1; i < depth; ++i)
        at = &at->m_SubItems.emplace_back();
    const std::vector<BYTE> bytes = StoredRecord(object);
    const CTemporaryFolder folder("ramulet-inspect-record");
    std::ofstream(folder / "deep.bin", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    std::string out;
    CString error;
    EXPECT_EQ(InspectRecord(Utf8ToUtf16((folder / "deep.bin").string()), out, error), 0);
    // The record, each item and the breakpoint map are objects; the top level and each item's sub-items arrays.
    EXPECT_EQ(std::count(out.begin(), out.end(), '{'), depth + 2);
    EXPECT_EQ(std::count(out.begin(), out.end(), '['), depth + 1);
    EXPECT_LT(out.size(), static_cast<size_t>(depth) * 1000);
}
