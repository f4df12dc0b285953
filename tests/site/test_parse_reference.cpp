// The parser against the rules walked one character at a time: every short text over the characters the
// rules look at, longer random ones, and texts in the host's own form.
#include "SiteTextGenerator.h"
#include "SiteWalkComparison.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Every character the walk, the tag classification or the attribute reading treats apart, and a letter.
constexpr char16_t kAlphabet[] = u"<>/!?=\" \ta";
constexpr size_t kLetters = std::size(kAlphabet) - 1;

class CRandom {
public:
    explicit CRandom(std::uint64_t seed)
        : m_state(seed | 1)
    {
    }
    size_t Pick(size_t n)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return static_cast<size_t>(m_state % n);
    }

private:
    std::uint64_t m_state;
};

} // namespace

TEST(SiteParseReference, CasesThatOnceDiffered)
{
    const char16_t* const texts[] = {
        // A text ending inside a tag that holds a second "<": the current element's content is emptied.
        u"<r>abcd<e<f",
        u"<r>abcd<e<",
        u"<r><c>abcd<e<f",
        // The nameless tags before the root's name give it their attributes too.
        u"< x=\"1\"><site y=\"2\">",
        u"<>< x=\"1\">< x=\"3\" z=\"\"><site y=\"2\">",
        u"< x=\"1\"/><site x=\"2\">",
        u"<a>x > y</a>",
        u"<ab</><c>",
        u"<a><b/ ></a>",
    };
    CXmlDocument doc;
    for (const char16_t* text : texts)
        EXPECT_EQ(reference::ParseDifference(doc, text), "") << Utf16ToUtf8(text);
}

TEST(SiteParseReference, EveryTextOfUpToSixCharactersOverTheRulesAlphabet)
{
    CXmlDocument doc;
    std::u16string text;
    size_t differences = 0;
    for (size_t length = 0; length <= 6; ++length) {
        std::vector<size_t> digits(length, 0);
        for (;;) {
            text.clear();
            for (size_t d : digits)
                text += kAlphabet[d];
            const std::string difference = reference::ParseDifference(doc, text.c_str());
            if (!difference.empty() && ++differences <= 10)
                ADD_FAILURE() << Utf16ToUtf8(text) << ": " << difference;
            size_t i = 0;
            while (i < length && ++digits[i] == kLetters)
                digits[i++] = 0;
            if (i == length)
                break;
        }
    }
    EXPECT_EQ(differences, 0u);
}

TEST(SiteParseReference, RandomTextsMadeOfTagPieces)
{
    // Pieces that make tags, attributes and text, so that long texts reach deep trees and many pairs.
    const char16_t* const pieces[] = { u"<", u">", u"/", u"/>", u"</", u"<!", u"<?", u"=", u"\"", u" ", u"\t",
        u"\r\n", u"a", u"page", u"name", u" name=\"x\"", u" url=\"u\"", u"=\"", u"\u00e9", u"\U0001F332" };
    CRandom random(20261224);
    CXmlDocument doc;
    size_t differences = 0;
    for (int round = 0; round < 20000; ++round) {
        std::u16string text;
        const size_t count = random.Pick(40);
        for (size_t i = 0; i < count; ++i)
            text += pieces[random.Pick(std::size(pieces))];
        const std::string difference = reference::ParseDifference(doc, text.c_str());
        if (!difference.empty() && ++differences <= 10)
            ADD_FAILURE() << Utf16ToUtf8(text) << ": " << difference;
    }
    EXPECT_EQ(differences, 0u);
}

TEST(SiteParseReference, HostTextsAndTheirCuts)
{
    CXmlDocument doc;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        const std::u16string site = CSiteTextGenerator(seed).Generate(3000, 4);
        EXPECT_EQ(reference::ParseDifference(doc, site.c_str()), "") << seed;
        // Cut anywhere, a text ends inside a tag, a value or a text run.
        for (size_t cut = 0; cut < site.size(); cut += 11) {
            const std::u16string part = site.substr(0, cut);
            const std::string difference = reference::ParseDifference(doc, part.c_str());
            ASSERT_EQ(difference, "") << Utf16ToUtf8(part);
        }
    }
}
