/*
 * Checks that strings carved from an arena can be used like ordinary ones. They are carved in bulk
 * and read after the arena is gone, then put through a table of changes with a copy held alongside
 * to show that sharing does not leak. Where RAMULET_ASAN is defined, death tests also confirm that
 * stray reads are reported.
 */
#include "platform/Poison.h"
#include "platform/StringArena.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

CString Carved(CStringArena& arena, const char16_t* text)
{
    CString s;
    arena.Assign(s, text);
    return s;
}

} // namespace

TEST(StringArena, CarvedStringsOutliveTheArenaAndEachOther)
{
    std::vector<CString> strings;
    std::vector<std::u16string> expected;
    {
        CStringArena arena;
        // Enough strings of every length, long ones included, to fill many blocks.
        for (int i = 0; i < 5000; ++i) {
            // Lengths cycle from 0 to 96, and every 500th string gets 3000 more, so short and long
            // pieces mix.
            std::u16string text(static_cast<size_t>(i % 97 + (i % 500 == 0 ? 3000 : 0)), static_cast<char16_t>(u'a' + i % 26));
            CString s;
            arena.Assign(s, text);
            strings.push_back(std::move(s));
            expected.push_back(text);
        }
    }
    // Giving back every second piece must leave its neighbours as they were, terminating zero
    // included.
    for (size_t i = 0; i < strings.size(); i += 2)
        strings[i].Empty();
    for (size_t i = 1; i < strings.size(); i += 2) {
        ASSERT_EQ(strings[i].View(), expected[i]) << i;
        EXPECT_EQ(strings[i].GetString()[strings[i].GetLength()], 0);
    }
}

TEST(StringArena, CarvedStringsChangeLikeAnyOther)
{
    CStringArena arena;
    struct Case {
        const char* what;
        CString (*change)(CString);
        const char16_t* expected;
    };
    // In the comma expressions the change runs first, then s is returned by value. The trim row
    // first turns the last t into a space, so Trim has something to cut.
    const Case cases[] = {
        { "lower in place", [](CString s) { return s.MakeLower(), s; }, u"mixed case text" },
        { "append", [](CString s) { return s += u" and more", s; }, u"Mixed Case Text and more" },
        { "assign shorter", [](CString s) { return s = u"short", s; }, u"short" },
        { "assign longer", [](CString s) { return s = u"a much longer text than before", s; }, u"a much longer text than before" },
        { "trim", [](CString s) { return s.Replace(u't', u' '), s.Trim(), s; }, u"Mixed Case Tex" },
        { "remove", [](CString s) { return s.Remove(u'e'), s; }, u"Mixd Cas Txt" },
        { "replace", [](CString s) { return s.Replace(u'M', u'm'), s; }, u"mixed Case Text" },
        { "buffer", [](CString s) {
             // More room is asked for than the 15 units in use, then the length is set to 5, which
             // leaves Xixed.
             s.GetBuffer(30)[0] = u'X';
             s.ReleaseBuffer(5);
             return s;
         }, u"Xixed" },
        { "empty", [](CString s) { return s.Empty(), s; }, u"" },
    };
    for (const Case& c : cases) {
        CString s = Carved(arena, u"Mixed Case Text");
        // The copy is taken before the change, so an edit in place that reached shared text would
        // show up in it.
        const CString copy = s;
        CString moved = c.change(std::move(s));
        EXPECT_EQ(moved, c.expected) << c.what;
        EXPECT_EQ(copy, u"Mixed Case Text") << c.what;
    }
    CString empty = Carved(arena, u"");
    EXPECT_TRUE(empty.IsEmpty());
}

#ifdef RAMULET_ASAN
// A carved piece is guarded like a heap block: past its end and after it was given back.
TEST(StringArenaDeathTest, OverrunsAndUseAfterGiveBackAreReported)
{
    // The volatile access keeps the compiler from dropping a read whose result is not used.
    auto read = [](const char16_t* at) { return *static_cast<const volatile char16_t*>(at); };
    CStringArena arena;
    CString first = Carved(arena, u"abc");
    CString second = Carved(arena, u"def");
    // The text abc and its zero fill units 0 to 3, so unit 4 is the first one outside.
    EXPECT_DEATH(read(first.GetString() + 4), "use-after-poison");
    const char16_t* old = second.GetString();
    second.Empty();
    // The bad read dies in a child process, so the test itself carries on and can still check
    // first.
    EXPECT_DEATH(read(old), "use-after-poison");
    EXPECT_EQ(first, u"abc");
}
#endif
