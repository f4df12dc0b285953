#include "platform/String.h"

#include <gtest/gtest.h>

TEST(String, FormatsTheSpecifiersTheModuleUses)
{
    CString s;
    s.Format(u"%d", -42);
    EXPECT_EQ(s, u"-42");
    s.Format(u"%s%d", u"key", 7);
    EXPECT_EQ(s, u"key7");
    s.Format(u"#%02X%02X%02X", 0x33, 0x6, 0xFF);
    EXPECT_EQ(s, u"#3306FF");
    s.Format(u"&#%lu;", 220u);
    EXPECT_EQ(s, u"&#220;");
}
