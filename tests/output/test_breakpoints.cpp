#include "extension/CorvaneExtension.h"
#include "tests/output/ExpectedPageTexts.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

const auto Fragment = expected_text::BreakpointFragment;

struct Breakpoints : testing::Test {
    CCorvaneExtension ext; // one entry: -1 -> 10
};

TEST_F(Breakpoints, FragmentUsesTheStoredSizeElseTheCurrentOne)
{
    ext.m_BreakpointData.SetAt(u"1", u"8");
    EXPECT_EQ(Utf8(ext.GetBreakPointCSS(7, 7, 1, 7)), Fragment(u"11"));
    EXPECT_EQ(Utf8(ext.GetBreakPointCSS(0, 0, -1, 0)), Fragment(u"13"));
    ext.m_nFontSize = 12;
    EXPECT_EQ(Utf8(ext.GetBreakPointCSS(0, 0, 5, 0)), Fragment(u"16"));
    EXPECT_EQ(ext.m_nCurrentBreakpoint, -1);
    EXPECT_EQ(ext.m_nFontSize, 12);
}

TEST_F(Breakpoints, SwitchingLoadsTheStoredSizeAndStoringRecordsIt)
{
    ext.m_nFontSize = 14;
    ext.LoadBreakpointData(3, 0);
    EXPECT_EQ(ext.m_nCurrentBreakpoint, 3);
    EXPECT_EQ(ext.m_nFontSize, 14); // no entry: the size of the breakpoint shown before
    EXPECT_EQ(ext.m_BreakpointData.GetCount(), 1);

    ext.m_nFontSize = 20;
    ext.StoreBreakpointData();
    ext.LoadBreakpointData(-1, 0);
    EXPECT_EQ(ext.m_nFontSize, 10);
    ext.LoadBreakpointData(3, 0);
    EXPECT_EQ(ext.m_nFontSize, 20);
    CString value;
    ASSERT_TRUE(ext.m_BreakpointData.Lookup(u"3", value));
    EXPECT_EQ(Utf8(value), "20");
}

TEST_F(Breakpoints, ZeroIsLoadedButTheFragmentFallsBack)
{
    ext.m_BreakpointData.SetAt(u"2", u"0");
    ext.m_nFontSize = 18;
    EXPECT_EQ(Utf8(ext.GetBreakPointCSS(0, 0, 2, 0)), Fragment(u"24"));
    ext.LoadBreakpointData(2, 0);
    EXPECT_EQ(ext.m_nFontSize, 0);
}

TEST_F(Breakpoints, KeysCompareAsText)
{
    ext.m_BreakpointData.SetAt(u"+1", u"20");
    ext.m_BreakpointData.SetAt(u"01", u"20");
    ext.m_BreakpointData.SetAt(u" 1", u"20");
    ext.LoadBreakpointData(1, 0);
    EXPECT_EQ(ext.m_nFontSize, 10);
    EXPECT_EQ(Utf8(ext.GetBreakPointCSS(0, 0, 1, 0)), Fragment(u"13"));
}

TEST_F(Breakpoints, StoredValuesReadAsTheirLeadingNumber)
{
    const struct {
        const char16_t* value;
        int size;
    } cases[] = {
        { u"12|x", 12 }, { u"12", 12 }, { u" \t14", 14 }, { u"+9", 9 }, { u"-3", -3 }, { u"7px", 7 },
        { u"abc", 0 }, { u"", 0 }, { u"|12", 0 }, { u"- 5", 0 }, { u"99999999999", INT_MAX },
        { u"-99999999999", INT_MIN }, { u"2147483647", INT_MAX }, { u"-2147483648", INT_MIN },
    };
    for (const auto& c : cases) {
        ext.m_BreakpointData.SetAt(u"4", c.value);
        ext.m_nFontSize = 1;
        ext.LoadBreakpointData(4, 0);
        EXPECT_EQ(ext.m_nFontSize, c.size) << Utf8(c.value);
    }
}

} // namespace
