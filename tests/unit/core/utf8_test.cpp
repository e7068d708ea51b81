/*
 * Checks the UTF-8 helpers in two ways: a table runs each input through the validity check and
 * both escapers, and a loop decodes a mixed string one character at a time. In the table the first
 * escaper rewrites only broken bytes, while the second also rewrites control characters and
 * backslashes so that the result stays on one line.
 */
#include "core/utf8.h"

#include <gtest/gtest.h>

namespace quillo {
namespace {

TEST(Utf8Test, BrokenSequencesAreEscapedAndValidTextIsLeftAlone) {
    struct Case {
        const char* name;
        std::string text;
        bool valid;
        std::string escaped;  // escapeInvalidUtf8
        std::string oneLine;  // escapeForOneLine
    };
    // A broken sequence is escaped byte by byte and the intact character after it is kept. The
    // literal is split after \x01 because the e that follows would otherwise be read as another
    // hex digit, and the zero byte needs an explicit length of 3.
    const Case cases[] = {
        {"plain", "Level_3", true, "Level_3", "Level_3"},
        {"accents and Arabic", "caf\xc3\xa9 \xd8\xb9", true, "caf\xc3\xa9 \xd8\xb9", "caf\xc3\xa9 \xd8\xb9"},
        {"four-byte character", "\xf0\x9f\x98\x80", true, "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"latin-1 byte", "caf\xe9", false, "caf\\xE9", "caf\\xE9"},
        {"lone continuation", "a\x80z", false, "a\\x80z", "a\\x80z"},
        {"cut short at the end", "ab\xe2\x82", false, "ab\\xE2\\x82", "ab\\xE2\\x82"},
        {"cut short before ASCII", "\xe2\x82z", false, "\\xE2\\x82z", "\\xE2\\x82z"},
        {"overlong slash", "\xc0\xaf", false, "\\xC0\\xAF", "\\xC0\\xAF"},
        {"surrogate", "\xed\xa0\x80", false, "\\xED\\xA0\\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80", "\\xF4\\x90\\x80\\x80"},
        {"byte that never starts anything", "\xff", false, "\\xFF", "\\xFF"},
        {"control characters", "a\tb\nc\rd\x01" "e\x7f", true, "a\tb\nc\rd\x01" "e\x7f",
         "a\\tb\\nc\\rd\\x01e\\x7F"},
        {"backslash", "a\\xE9", true, "a\\xE9", "a\\\\xE9"},
        {"zero byte", std::string("a\0b", 3), true, std::string("a\0b", 3), "a\\x00b"},
        {"empty", "", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isValidUtf8(c.text), c.valid);
        EXPECT_EQ(escapeInvalidUtf8(c.text), c.escaped);
        EXPECT_EQ(escapeForOneLine(c.text), c.oneLine);
        EXPECT_TRUE(isValidUtf8(escapeInvalidUtf8(c.text)));
        EXPECT_EQ(escapeForOneLine(c.text).find_first_of("\t\n\r"), std::string::npos);
    }
}

TEST(Utf8Test, ReadsOneCharacterAtATime) {
    const std::string text = "a\xc3\xa9\xe9\xf0\x9f\x98\x80";
    std::vector<std::pair<char32_t, bool>> seen;
    // The step is the decoder's own length, so a broken byte must still report at least 1 or the
    // loop would not end. The offsets read are 0, 1, 3 and 4.
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = readUtf8Char(text, i);
        seen.emplace_back(c.valid ? c.codePoint : 0, c.valid);
        i += c.length;
    }
    EXPECT_EQ(seen, (std::vector<std::pair<char32_t, bool>>{{U'a', true}, {U'\u00e9', true}, {0, false}, {U'\U0001F600', true}}));
}

}  // namespace
}  // namespace quillo
