/*
 * Tests the conversions between UTF-8 and UTF-16 in each direction, chiefly on malformed input,
 * which is replaced and not refused. Both sides of each comparison pass through Hex, so a failure
 * shows code units as numbers even where they are unprintable, unpaired or zero.
 */
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Hex(std::u16string_view units)
{
    std::string out;
    char piece[8];
    for (char16_t u : units) {
        // The longest piece is a space, four digits and the terminating zero, six bytes of the
        // eight.
        snprintf(piece, sizeof(piece), "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(u));
        out += piece;
    }
    return out;
}

std::string Hex(std::string_view bytes)
{
    std::string out;
    char piece[8];
    for (char b : bytes) {
        // Without the cast a plain char that is signed would be sign-extended, and 0xE9 would
        // print as FFFFFFE9.
        snprintf(piece, sizeof(piece), "%s%02X", out.empty() ? "" : " ", static_cast<unsigned char>(b));
        out += piece;
    }
    return out;
}

} // namespace

// Well-formed UTF-8 by the table of shortest forms; every maximal ill-formed part one U+FFFD.
TEST(Unicode, Utf8DecodesByTheShortestFormsAndReplacesEachIllFormedPartOnce)
{
    // A part is the longest start of a valid sequence, or else a single byte. E2 82 could still
    // have become a character, so the cut gives one U+FFFD. In E0 80 80 the first 80 may not
    // follow E0, so each of the three bytes gets its own.
    const struct {
        const char* name;
        std::string bytes;
        std::u16string units;
    } cases[] = {
        { "ascii", "a~\x7F", u"a~\u007F" },
        { "two bytes", "\xC2\x80\xC3\xA9\xDF\xBF", u"\u0080\u00E9\u07FF" },
        { "three bytes", "\xE0\xA0\x80\xE2\x82\xAC\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF", u"\u0800\u20AC\uD7FF\uE000\uFFFF" },
        { "four bytes", "\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", u"\U00010000\U0001F600\U0010FFFF" },
        { "overlong two", "\xC0\x80\xC1\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD" },
        { "overlong three", "\xE0\x80\x80\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD" },
        { "overlong four", "\xF0\x80\x80\x80\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD" },
        { "encoded surrogates", "\xED\xA0\x80\xED\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD" },
        { "above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD" },
        { "lead bytes F5 to FF", "\xF5\x80\xF8\x88\x80\x80\x80\xFEx\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDx\uFFFD" },
        { "cut at the end", "a\xC3", u"a\uFFFD" },
        { "cut three", "\xE2\x82", u"\uFFFD" },
        { "cut four", "\xF0\x9F\x98", u"\uFFFD" },
        { "cut before a letter", "\xE2\x82x\xF0\x9Fy", u"\uFFFDx\uFFFDy" },
        { "cut before a lead byte", "\xE2\xC3\xA9", u"\uFFFD\u00E9" },
        { "stray continuations", "\x80\xBFx\xC3\xA9\xA9", u"\uFFFD\uFFFDx\u00E9\uFFFD" },
        { "nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(Utf8ToUtf16(c.bytes).View()), Hex(c.units)) << c.name;
}

// Pairs become one four-byte form; a surrogate without its partner becomes U+FFFD.
TEST(Unicode, Utf16EncodesPairsAndReplacesLoneSurrogates)
{
    // In the row with two high surrogates, the first has no low one after it and becomes EF BF BD,
    // the UTF-8 form of U+FFFD. The second must still pair with DC00 to give U+10000, so the
    // replacement may consume one unit only.
    const struct {
        const char* name;
        std::u16string units;
        std::string bytes;
    } cases[] = {
        { "each length", u"a\u0080\u07FF\u0800\uFFFF", "a\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF" },
        { "pairs", u"\U00010000\U0001F600\U0010FFFF", "\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF" },
        { "lone high at the end", u"a\xD83D", "a\xEF\xBF\xBD" },
        { "lone low", u"\xDE00x", "\xEF\xBF\xBDx" },
        { "high before high and low", u"\xD800\xD800\xDC00", "\xEF\xBF\xBD\xF0\x90\x80\x80" },
        { "low before high", u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(Utf16ToUtf8(c.units)), Hex(c.bytes)) << c.name;
}
