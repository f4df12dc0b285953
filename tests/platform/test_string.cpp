#include "platform/String.h"

#include <gtest/gtest.h>

TEST(String, FormatsTheSpecifiersTheModuleUses)
{
    struct Case {
        CString actual;
        const char16_t* expected;
    };
    auto format = [](auto... args) {
        CString s;
        s.Format(args...);
        return s;
    };
    const Case cases[] = {
        { format(u"%d", -42), u"-42" },
        { format(u"%d", INT32_MIN), u"-2147483648" },
        { format(u"%s%d", u"key", 7), u"key7" },
        { format(u"%s%d", CString(u"k"), 0), u"k0" },
        { format(u"#%02X%02X%02X", 0x33, 0x6, 0xFF), u"#3306FF" },
        { format(u"&#%lu;", 220u), u"&#220;" },
        { format(u"%u", 4294967295u), u"4294967295" },
        { format(u"%5d|%-3d|", 42, 7), u"   42|7  |" },
        { format(u"100%%"), u"100%" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(String, SearchAndSlices)
{
    const CString s(u"file://C:\\Docs\\a.pdf");
    EXPECT_EQ(s.Find(u"file://"), 0);
    EXPECT_EQ(s.Find(u'\\'), 9);
    EXPECT_EQ(s.Find(u'\\', 10), 14);
    EXPECT_EQ(s.ReverseFind(u'\\'), 14);
    EXPECT_EQ(s.Find(u"zz"), -1);
    EXPECT_EQ(s.Find(u"a", 100), -1);
    EXPECT_EQ(s.Mid(15), u"a.pdf");
    EXPECT_EQ(s.Mid(15, 1), u"a");
    EXPECT_EQ(s.Mid(99), u"");
    EXPECT_EQ(s.Left(4), u"file");
    EXPECT_EQ(s.Right(3), u"pdf");
    EXPECT_EQ(s.Left(-1), u"");
}

TEST(String, ReplaceTrimAndCase)
{
    CString s(u"C:\\x\\Ramulet.ukvx");
    EXPECT_EQ(s.Replace(u".kvx", u".pdf"), 0);
    EXPECT_EQ(s.Replace(u".ukvx", u".pdf"), 1);
    EXPECT_EQ(s, u"C:\\x\\Ramulet.pdf");

    CString spaces(u"a b  c");
    EXPECT_EQ(spaces.Replace(u" ", u"&nbsp;"), 3);
    EXPECT_EQ(spaces, u"a&nbsp;b&nbsp;&nbsp;c");

    CString padded(u" \t\r\n x y \n");
    EXPECT_EQ(padded.Trim(), u"x y");
    CString blank(u"   ");
    EXPECT_TRUE(blank.Trim().IsEmpty());

    CString mixed(u"PDF|Files \u00C4");
    EXPECT_EQ(mixed.MakeLower(), u"pdf|files \u00E4");
    EXPECT_EQ(CString(u"HTTP://").CompareNoCase(u"http://"), 0);
    EXPECT_NE(CString(u"HTTP:/").CompareNoCase(u"http://"), 0);
    // A text read in place ends at its end, not at the next terminator, and at a terminator inside it.
    const std::u16string_view inPlace(u"TRUEfalse");
    EXPECT_EQ(CompareNoCase(inPlace.substr(0, 4), u"true"), 0);
    EXPECT_LT(CompareNoCase(inPlace.substr(0, 3), u"true"), 0);
    EXPECT_GT(CompareNoCase(inPlace, u"true"), 0);
    EXPECT_EQ(CompareNoCase(std::u16string_view(u"Tr\0x", 4), u"tR"), 0);
    EXPECT_EQ(CompareNoCase(std::u16string_view(), nullptr), 0);

    CString dots(u".p.d.f");
    EXPECT_EQ(dots.Remove(u'.'), 3);
    EXPECT_EQ(dots, u"pdf");
}

TEST(String, CopiesAreIndependentAndSelfAppendIsSafe)
{
    CString a(u"abc");
    CString b = a;
    b.Replace(u'a', u'x');
    EXPECT_EQ(a, u"abc");
    a += a;
    EXPECT_EQ(a, u"abcabc");
    a = a.GetString() + 3;
    EXPECT_EQ(a, u"abc");
    CString grown;
    for (int i = 0; i < 10000; ++i)
        grown += u'z';
    EXPECT_EQ(grown.GetLength(), 10000);
    EXPECT_EQ(grown[9999], u'z');
}
