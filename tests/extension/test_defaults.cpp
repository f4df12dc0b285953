#include "extension/CorvaneExtension.h"

#include <gtest/gtest.h>

TEST(Defaults, EverySettingStartsWithItsDefault)
{
    CCorvaneExtension ext;
    EXPECT_EQ(ext.m_strFontFamily, u"Arial");
    EXPECT_EQ(ext.m_nFontSize, 10);
    EXPECT_EQ(ext.m_crText, 0x996633u);
    EXPECT_EQ(ext.m_crTextHover, 0u);
    EXPECT_EQ(ext.m_crBackground, 0xFFFFFFu);
    EXPECT_EQ(ext.m_crIcon, 0x996633u);
    EXPECT_EQ(ext.m_crLine, 0x996633u);
    EXPECT_EQ(ext.m_crBorder, 0xD8E2E6u);
    EXPECT_EQ(ext.m_nBorderWidth, 0);
    EXPECT_EQ(ext.m_nReserved1, 2);
    EXPECT_EQ(ext.m_nFontStyle, 0);
    EXPECT_EQ(ext.m_nOverflow, 3);
    EXPECT_EQ(ext.m_strOpenedIcon, u"minus-circle");
    EXPECT_EQ(ext.m_strClosedIcon, u"plus-circle");
    EXPECT_EQ(ext.m_nReserved2, 12);
    EXPECT_EQ(ext.m_strReserved, u"");
    EXPECT_EQ(ext.m_nDisplayMode, 1);
    EXPECT_EQ(ext.m_nPadding, 10);
    EXPECT_EQ(ext.m_nTextIndent, 5);
    EXPECT_EQ(ext.m_nLineHeight, 24);
    EXPECT_EQ(ext.m_nSublevelIndent, 10);
    EXPECT_EQ(ext.m_nCurrentBreakpoint, -1);
    EXPECT_EQ(ext.m_PublishFolders.GetSize(), 0);
    // One breakpoint entry: the default size under breakpoint -1.
    EXPECT_EQ(ext.m_BreakpointData.GetCount(), 1);
    CString value;
    EXPECT_TRUE(ext.m_BreakpointData.Lookup(u"-1", value));
    EXPECT_EQ(value, u"10");
}

TEST(Defaults, TheDefaultTreeHas22ItemsInTwoCopiedCategories)
{
    CCorvaneExtension ext;
    ASSERT_EQ(ext.GetURLCount(), 22);
    // Text, link and expanded flag of every item in numbering order.
    struct Row {
        const char16_t* text;
        bool link;
        int expanded;
    };
    std::vector<Row> expected;
    for (auto [category, categoryExpanded] : { std::pair { u"Category 1", 1 }, std::pair { u"Category 2", 0 } }) {
        expected.push_back({ category, false, categoryExpanded });
        for (auto [sub, subExpanded] : { std::pair { u"Sub Category 1", 1 }, std::pair { u"Sub Category 2", 0 } }) {
            expected.push_back({ sub, false, subExpanded });
            for (int i = 0; i < 4; ++i)
                expected.push_back({ u"Corvane", true, 1 });
        }
    }
    for (int i = 0; i < 22; ++i) {
        int counter = -1;
        const CMenuItem* item = ext.GetMenuItem(i, counter, nullptr);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_strText, expected[i].text) << i;
        EXPECT_EQ(item->m_strURL, expected[i].link ? CString(kHomePageUrl) : CString()) << i;
        EXPECT_EQ(item->m_bExpanded, expected[i].expanded) << i;
        EXPECT_TRUE(item->m_strTarget.IsEmpty() && item->m_strReserved.IsEmpty() && item->m_strTextCopy.IsEmpty());
    }
    EXPECT_EQ(ext.GetURL(0), u"");
    EXPECT_EQ(ext.GetURL(2), kHomePageUrl);

    // The categories hold independent copies.
    ext.m_Items[0].m_SubItems[0].m_strText = u"Renamed";
    EXPECT_EQ(ext.m_Items[1].m_SubItems[0].m_strText, u"Sub Category 1");
}

TEST(Defaults, StoreBreakpointDataRecordsTheSizeUnderTheCurrentBreakpoint)
{
    CCorvaneExtension ext;
    ext.m_nCurrentBreakpoint = 3;
    ext.m_nFontSize = 14;
    ext.StoreBreakpointData();
    ext.m_nFontSize = 16;
    ext.StoreBreakpointData();
    CString value;
    EXPECT_TRUE(ext.m_BreakpointData.Lookup(u"3", value));
    EXPECT_EQ(value, u"16");
    EXPECT_EQ(ext.m_BreakpointData.GetCount(), 2);
}
