// Every kept fuzzer input, seeds and former crashers, parsed as the fuzzer does and compared with the
// rules' walk.
#include "../SiteWalkComparison.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

TEST(SiteParseReference, EveryKeptFuzzerInput)
{
    int inputs = 0;
    for (const char* folder : { "fuzz/corpus/site_parse", "fuzz/regressions/site_parse" }) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(RAMULET_SOURCE_DIR) / folder)) {
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            const CString text = Utf8ToUtf16(bytes);
            CXmlDocument doc;
            EXPECT_EQ(reference::ParseDifference(doc, text), "") << entry.path();
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0);
}
