#include "paint/HvValidUtf8.h"

#include <gtest/gtest.h>

TEST(ValidUtf8, KeepsWhatCairoAcceptsAndReadsEveryOtherByteAsLatin1)
{
    struct Case
    {
        std::string text;
        std::string valid;
    };
    const Case cases[] = {
        {"", ""},
        {"plain ascii", "plain ascii"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        {"\xE2\x82\xAC \xF0\x9F\x98\x80", "\xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"\xE9", "\xC3\xA9"},
        {"caf\xE9!", "caf\xC3\xA9!"},
        // A lead byte without its continuation, and a stray continuation.
        {"\xE2\x82", "\xC3\xA2\xC2\x82"},
        {"\x80", "\xC2\x80"},
        // Overlong forms, surrogates and characters past U+10FFFF.
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"\xE0\x80\xAF", "\xC3\xA0\xC2\x80\xC2\xAF"},
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
        // Noncharacters, which cairo refuses too.
        {"\xEF\xBF\xBE", "\xC3\xAF\xC2\xBF\xC2\xBE"},
        {"\xEF\xB7\x90", "\xC3\xAF\xC2\xB7\xC2\x90"},
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        // Text ends at its first NUL, as cairo reads it.
        {std::string("ab\0\xE9", 4), "ab"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hvValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

// Only a text that is one whole character has one.
TEST(ValidUtf8, OnlyCharacterIsThatOfATextOfOneCharacter)
{
    const std::pair<const char *, uint32_t> cases[] = {
        {"a", 0x61},
        {"\xC3\xA9", 0xE9},
        {"\xE6\x97\xA5", 0x65E5},
        {"\xF0\x9F\x98\x80", 0x1F600},
        {"ab", 0},
        {"", 0},
        {"\xC3", 0},
        {"\xE9", 0},
        {"\xC0\xAF", 0},
        {"\xC3\xA9!", 0},
    };
    for (const auto &[text, character] : cases)
        EXPECT_EQ(hvOnlyCharacter(text), character) << text;
}
