// A text written into measured room stops the process when it would pass the room's end or fall short of it.
#include "output/TextSinks.h"

#include <gtest/gtest.h>

TEST(MeasuredWritesDeathTest, WritingOtherThanMeasuredStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto append = [](size_t measured, const char16_t* written) {
        CString text(u"ab");
        AppendWritten(text, measured, [&](CTextWriter& sink) {
            for (const char16_t* p = written; *p; ++p)
                sink.Unit(*p);
        });
        return text;
    };
    EXPECT_EQ(append(3, u"xyz"), u"abxyz");
    EXPECT_DEATH(append(3, u"wxyz"), "check failed");
    EXPECT_DEATH(append(3, u"xy"), "check failed");
    CString text;
    EXPECT_DEATH(AppendWritten(text, 2, [](CTextWriter& sink) { sink.Literal(u"abc"); }), "check failed");
}
