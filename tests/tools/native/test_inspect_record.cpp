#include "tools/inspect/Inspect.h"
#include "tests/platform/ArchiveBytes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

CString WriteTemp(const char* name, const std::vector<std::uint8_t>& bytes)
{
    const auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return Utf8ToUtf16(path.string());
}

ArchiveBytes OneItemRecord()
{
    ArchiveBytes b;
    b.Int(101).Count(1);
    b.String(u"\u00DCber").String(u"a.html").String(u"_top").String(u"r").String(u"c").Int(0).Count(0);
    b.String(u"Arial").Int(10).Dword(0x996633).Dword(0xFFFFFFFF).Dword(0).Dword(1).Dword(2);
    b.Int(3).Int(2).Int(3).Dword(0xD8E2E6).Int(1).String(u"").String(u"minus-circle").String(u"plus-circle");
    b.Int(12).Int(1).Int(24).Int(10).Int(11).Int(5);
    b.Count(1).String(u"-1").String(u"10");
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
