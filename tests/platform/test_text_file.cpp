/*
 * Tests how DecodeTextFile turns a file's bytes into text. One table holds input it must accept:
 * UTF-8 with or without a mark, and UTF-16 with one. The other holds input it must refuse, along
 * with the byte offset it must report.
 */
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes the units in the chosen byte order. It adds no mark, so callers put U+FEFF at the front
// of the text themselves.
std::string Utf16(std::u16string_view text, bool bigEndian)
{
    std::string bytes;
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string { high, low } : std::string { low, high };
    }
    return bytes;
}

} // namespace

TEST(TextFile, Utf8WithOrWithoutAMarkAndUtf16WithOneAreRead)
{
    const struct {
        const char* name;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        { "UTF-8", "<a b=\"\xC3\x9C\xE2\x82\xAC\xF0\x9F\x98\x80\"/>", u"<a b=\"\u00DC\u20AC\U0001F600\"/>" },
        { "UTF-8 with a mark", "\xEF\xBB\xBF<a/>", u"<a/>" },
        { "empty", "", u"" },
        { "UTF-16 little-endian", Utf16(u"\uFEFF<a b=\"\u00DC\U0001F600\"/>", false), u"<a b=\"\u00DC\U0001F600\"/>" },
        { "UTF-16 big-endian", Utf16(u"\uFEFF<a/>", true), u"<a/>" },
        { "the largest code points", "\xEF\xBF\xBD\xF4\x8F\xBF\xBF", u"\uFFFD\U0010FFFF" },
    };
    for (const auto& c : cases) {
        CString text;
        size_t bad = 99;
        EXPECT_TRUE(DecodeTextFile(c.bytes, text, bad)) << c.name << " at " << bad;
        EXPECT_TRUE(text.View() == c.text) << c.name;
    }
}

// The offset is that of the byte that starts the first sequence which is no character.
TEST(TextFile, AnythingElseIsRefusedAtItsFirstBadByte)
{
    // Offsets count from the start of the file, mark included. For the lone high surrogate, the
    // mark takes bytes 0 and 1 and the letter 2 and 3, which gives 4. The UTF-32 row begins with
    // the little-endian UTF-16 mark, so the zero unit after it is refused at 2.
    const struct {
        const char* name;
        std::string bytes;
        size_t offset;
    } cases[] = {
        { "Latin-1", "<a b=\"\xE9\"/>", 6 },
        { "a stray continuation byte", "ab\x80", 2 },
        { "an overlong slash", "a\xC0\xAF", 1 },
        { "an overlong three-byte form", "\xE0\x80\xAF", 0 },
        { "an encoded surrogate", "ab\xED\xA0\x80", 2 },
        { "a code point above U+10FFFF", "\xF4\x90\x80\x80", 0 },
        { "a sequence cut by the end", "abc\xE2\x82", 3 },
        { "a sequence cut by an ASCII byte", "\xE2\x82x", 0 },
        { "a NUL", std::string("<a>\0</a>", 8), 3 },
        { "after a mark", "\xEF\xBB\xBF\xFF", 3 },
        { "UTF-16 of an odd length", Utf16(u"\uFEFFab", false) + "c", 6 },
        { "UTF-16 with a lone high surrogate", Utf16(u"\uFEFFa" u"\xD83D" u"b", false), 4 },
        { "UTF-16 with a lone low surrogate", Utf16(u"\uFEFF\xDE00", true), 2 },
        { "UTF-32 with its mark", std::string("\xFF\xFE\0\0<\0\0\0", 8), 2 },
    };
    for (const auto& c : cases) {
        CString text;
        // No row expects 99, so a refusal that leaves the offset unset fails the comparison.
        size_t bad = 99;
        EXPECT_FALSE(DecodeTextFile(c.bytes, text, bad)) << c.name;
        EXPECT_EQ(bad, c.offset) << c.name;
    }
}
