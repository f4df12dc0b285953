#include "platform/Characters.h"

#include <gtest/gtest.h>

#include <string>

// Every unit up to U+00FF and a few beyond, against the members of each class written out.
TEST(Characters, ClassesHoldExactlyTheirMembers)
{
    const std::u16string space = u" \t\n\v\f\r";
    const std::u16string name = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    for (char16_t ch = 0; ch < 0x100; ++ch) {
        EXPECT_EQ(IsWhiteSpace(ch), space.find(ch) != std::u16string::npos) << int(ch);
        EXPECT_EQ(IsNameCharacter(ch), name.find(ch) != std::u16string::npos) << int(ch);
    }
    for (char16_t ch : { u'\u00A0', u'\u2028', u'\u3000', u'\uFEFF', u'\uFF21', u'\uFF10' })
        EXPECT_FALSE(IsWhiteSpace(ch) || IsNameCharacter(ch)) << int(ch);
    // A byte of a UTF-8 sequence held in a char is no member either.
    EXPECT_FALSE(IsWhiteSpace(static_cast<char>(0x85)) || IsNameCharacter(static_cast<char>(0xC3)));
}
