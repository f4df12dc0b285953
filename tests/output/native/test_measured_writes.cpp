// A text written into measured room stops the process when it would pass the room's end or fall short of it.
#include "output/TextSinks.h"

#include <gtest/gtest.h>

#include <string>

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

// Text appended in one pass: room asked for piece by piece grows the text wherever it was, a write past the
// room asked for stops the process even where the text has more, and a writing that fails before it finishes leaves the text as it was.
TEST(MeasuredWritesDeathTest, AppendingInOnePass)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CString text(u"ab");
    {
        CTextAppender out(text);
        out.Expect(2);
        for (int i = 0; i < 3000; ++i) {
            CTextWriter sink = out.Room(3);
            sink.Literal(u"xyz");
            out.Wrote(sink);
        }
        out.Finish();
    }
    ASSERT_EQ(text.GetLength(), 2 + 3 * 3000);
    EXPECT_EQ(text.View().substr(0, 8), u"abxyzxyz");
    EXPECT_EQ(text.View().substr(text.GetLength() - 3), u"xyz");
    // Every piece kept where it was written, across each move of the room.
    std::u16string expected(u"ab");
    for (int i = 0; i < 3000; ++i)
        expected += u"xyz";
    EXPECT_TRUE(text.View() == expected);
    EXPECT_DEATH(
        {
            CString written;
            CTextAppender out(written);
            CTextWriter sink = out.Room(2);
            sink.Literal(u"abc");
        },
        "check failed");
    CString kept(u"kept");
    EXPECT_THROW(
        {
            CTextAppender out(kept);
            CTextWriter sink = out.Room(5);
            sink.Literal(u"lost");
            out.Wrote(sink);
            throw std::runtime_error("failed");
        },
        std::runtime_error);
    EXPECT_EQ(kept, u"kept");
}
