#include "inspect/Inspect.h"
#include "tests/helpers/TemporaryFolder.h"
#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// The file in a folder of this program's own, taken away when the tests end.
CString WriteTemp(const char* name, const std::vector<std::uint8_t>& bytes)
{
    static const CTemporaryFolder folder("ramulet-inspect-record-fields");
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return Utf8ToUtf16(path.string());
}

RecordBytes OneItemRecord()
{
    RecordBytes b;
    b.Version(101).ItemCount(1).Item(u"\u00DCber", u"a.html", 0, 0, u"_top", u"r", u"c");
    b.Fields({ .background = 0xFFFFFFFF, .icon = 1, .line = 2, .fontStyle = 3, .borderWidth = 1, .padding = 11 });
    b.Breakpoints({ { u"-1", u"10" } });
    return b;
}

} // namespace

TEST(InspectRecord, PrintsEveryFieldUnderItsName)
{
    std::string out;
    CString error;
    ASSERT_EQ(InspectRecord(WriteTemp("inspect-full.bin", OneItemRecord().bytes), out, error), 0);
    EXPECT_TRUE(error.IsEmpty());
    const auto json = nlohmann::ordered_json::parse(out);
    const auto expected = nlohmann::ordered_json::parse(R"({
      "version": 101,
      "m_Items": [ { "m_strText": "Über", "m_strURL": "a.html", "m_strTarget": "_top", "m_strReserved": "r",
                     "m_strTextCopy": "c", "m_bExpanded": 0, "m_SubItems": [] } ],
      "m_strFontFamily": "Arial", "m_nFontSize": 10, "m_crText": 10053171, "m_crBackground": 4294967295,
      "m_crTextHover": 0, "m_crIcon": 1, "m_crLine": 2, "m_nFontStyle": 3, "m_nReserved1": 2, "m_nOverflow": 3,
      "m_crBorder": 14213862, "m_nBorderWidth": 1, "m_strReserved": "", "m_strOpenedIcon": "minus-circle",
      "m_strClosedIcon": "plus-circle", "m_nReserved2": 12, "m_nDisplayMode": 1, "m_nLineHeight": 24,
      "m_nSublevelIndent": 10, "m_nPadding": 11, "m_nTextIndent": 5,
      "m_BreakpointData": { "-1": "10" } })");
    EXPECT_EQ(json, expected);
}

TEST(InspectRecord, ATruncatedRecordPrintsNothingButTheOffset)
{
    auto bytes = OneItemRecord().bytes;
    bytes.resize(60); // inside the font family
    std::string out;
    CString error;
    EXPECT_EQ(InspectRecord(WriteTemp("inspect-short.bin", bytes), out, error), 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(error.Find(u"byte offset 60"), -1) << Utf16ToUtf8(error.View());
}
