#include "output/TextEscaping.h"
#include "tests/output/PageTextLines.h"

#include <gtest/gtest.h>

namespace {

struct EscapeCase {
    const char16_t* text;
    const char* plain;  // quotes left as they are
    const char* quoted; // quotes escaped
};

TEST(EscapeText, MarkupCharactersAndNumericReferences)
{
    const EscapeCase cases[] = {
        { u"", "", "" },
        { u"R&D", "R&amp;D", "R&amp;D" },
        { u"a <b> c", "a &lt;b&gt; c", "a &lt;b&gt; c" },
        { u"say \"hi\" it's", "say \"hi\" it's", "say &quot;hi&quot; it&apos;s" },
        { u"\u00E9", "&#233;", "&#233;" },
        { u"\u00A0", "&#160;", "&#160;" },
        { u"\u00DCber", "&#220;ber", "&#220;ber" },
        { u"\u007F\u0080", "\x7F&#128;", "\x7F&#128;" },
        { u"\U0001F600", "&#128512;", "&#128512;" }, // a surrogate pair is one character
        { u"\xD83Dx\xDE00", "&#55357;x&#56832;", "&#55357;x&#56832;" },
        { u"tab\there\r\n", "tab\there\r\n", "tab\there\r\n" },
        { u"&amp;", "&amp;amp;", "&amp;amp;" },
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(Utf8(EscapeText(c.text, 0)), c.plain) << c.plain;
        EXPECT_EQ(Utf8(EscapeText(c.text, 1)), c.quoted) << c.quoted;
    }
}

TEST(EscapeText, NullTextIsEmpty) { EXPECT_TRUE(EscapeText(nullptr, 1).IsEmpty()); }

} // namespace
