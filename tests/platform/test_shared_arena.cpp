#include "platform/Poison.h"
#include "platform/SharedArena.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The arena's reference for as long as the test holds it, as a tree's blocks hold theirs.
struct HeldArena {
    CSharedArena* arena { CSharedArena::Create() };
    HeldArena() = default;
    HeldArena(const HeldArena&) = delete;
    HeldArena& operator=(const HeldArena&) = delete;
    ~HeldArena() { Drop(); }
    void Drop()
    {
        if (arena)
            arena->Release();
        arena = nullptr;
    }
};

// Lent in place: a lent string stays where it was lent.
void Lend(CSharedArena& arena, CString& target, std::u16string_view text)
{
    char16_t* units = arena.Lend(target, static_cast<int>(text.size()));
    std::copy(text.begin(), text.end(), units);
}

} // namespace

TEST(SharedArena, LentStringsChangeLikeAnyOther)
{
    HeldArena held;
    struct Case {
        const char* what;
        void (*change)(CString& s);
        const char16_t* expected;
    };
    const Case cases[] = {
        { "lower in place", [](CString& s) { s.MakeLower(); }, u"mixed case text" },
        { "append", [](CString& s) { s += u" and more"; }, u"Mixed Case Text and more" },
        { "append itself", [](CString& s) { s += s; }, u"Mixed Case TextMixed Case Text" },
        { "assign shorter", [](CString& s) { s = u"short"; }, u"short" },
        { "assign longer", [](CString& s) { s = u"a much longer text than before"; }, u"a much longer text than before" },
        { "assign a part of itself", [](CString& s) { s = s.Mid(6); }, u"Case Text" },
        { "trim, then grow", [](CString& s) {
             s.Replace(u't', u' ');
             s.Trim();
             s += u"t!";
         }, u"Mixed Case Text!" },
        { "remove", [](CString& s) { s.Remove(u'e'); }, u"Mixd Cas Txt" },
        { "replace with longer", [](CString& s) { s.Replace(u"Case", u"Upper Case"); }, u"Mixed Upper Case Text" },
        { "buffer in place", [](CString& s) {
             s.GetBuffer(5)[0] = u'X';
             s.ReleaseBuffer(5);
         }, u"Xixed" },
        { "buffer larger", [](CString& s) {
             s.GetBuffer(30)[15] = u'!';
             s.ReleaseBuffer(16);
         }, u"Mixed Case Text!" },
        { "shorten, then give back the room", [](CString& s) {
             s.ReleaseBuffer(5);
             s.FreeExtra();
         }, u"Mixed" },
        { "empty", [](CString& s) { s.Empty(); }, u"" },
    };
    for (const Case& c : cases) {
        CString s;
        Lend(*held.arena, s, u"Mixed Case Text");
        const CString copy = s;
        c.change(s);
        EXPECT_EQ(s, c.expected) << c.what;
        EXPECT_EQ(s.GetString()[s.GetLength()], 0) << c.what;
        EXPECT_EQ(copy, u"Mixed Case Text") << c.what;
    }
    CString empty(u"was here");
    Lend(*held.arena, empty, u"");
    EXPECT_TRUE(empty.IsEmpty());
}

// Whatever leaves the place a string was lent in takes a copy: after the arena is gone, what was moved,
// copied or swapped out still reads the same, and the moved-from strings are empty.
TEST(SharedArena, ALentStringThatLeavesItsPlaceTakesACopy)
{
    HeldArena held;
    std::vector<CString> lent(5);
    const std::u16string texts[] = { u"first", u"second", u"third", u"fourth", std::u16string(300, u'\u00E9') };
    for (size_t i = 0; i < lent.size(); ++i)
        Lend(*held.arena, lent[i], texts[i]);

    CString moved(std::move(lent[0]));
    CString assigned(u"old text of its own");
    assigned = std::move(lent[1]);
    CString copied = lent[2];
    CString swapped(u"heap");
    std::swap(swapped, lent[3]);
    std::vector<CString> grown;
    grown.push_back(std::move(lent[4]));
    EXPECT_TRUE(lent[0].IsEmpty());
    EXPECT_TRUE(lent[1].IsEmpty());
    EXPECT_EQ(lent[3], u"heap");
    EXPECT_TRUE(lent[4].IsEmpty());
    // The lent strings go with their arena, as a tree's go with it.
    lent.clear();
    held.Drop();

    EXPECT_EQ(moved.View(), texts[0]);
    EXPECT_EQ(assigned.View(), texts[1]);
    EXPECT_EQ(copied.View(), texts[2]);
    EXPECT_EQ(swapped.View(), texts[3]);
    EXPECT_EQ(grown[0].View(), texts[4]);
}

#ifdef RAMULET_ASAN
// A lent piece is guarded like a heap block: past its end, once its string let go of it, and once the arena
// gave its room back.
TEST(SharedArenaDeathTest, LateAccessesAreReported)
{
    auto read = [](const char16_t* at) { return *static_cast<const volatile char16_t*>(at); };
    HeldArena held;
    CString first;
    CString second;
    Lend(*held.arena, first, u"abc");
    Lend(*held.arena, second, u"def");
    EXPECT_DEATH(read(first.GetString() + 4), "use-after-poison");
    const char16_t* old = second.GetString();
    second = u"another";
    EXPECT_DEATH(read(old), "use-after-poison");
    EXPECT_EQ(first, u"abc");
    const char16_t* view = first.GetString();
    first.Empty();
    held.Drop();
    EXPECT_DEATH(read(view), "heap-use-after-free");
}
#endif
