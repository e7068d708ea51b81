// Line breaking: spaces, words wider than the line, East Asian text and its punctuation
// rules, filling from the end for visual right-to-left text, and paragraph splitting.
#include "platform/text/line_breaker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/text/utf8.h"

namespace quillo {
namespace {

int countWidth(std::u32string_view text) { return static_cast<int>(text.size()); }

struct BreakCase {
    const char* name;
    std::u32string text;
    int maxWidth;
    FillFrom from;
    std::vector<std::u32string> expected;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class BreakTable : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakTable, GivesTheExpectedLines) {
    const BreakCase& c = GetParam();
    std::vector<std::string> lines;
    for (LineRange r : breakParagraph(c.text, c.maxWidth, countWidth, c.from)) {
        lines.push_back(encodeUtf8(std::u32string_view(c.text).substr(r.begin, r.end - r.begin)));
    }
    std::vector<std::string> expected;
    for (const std::u32string& e : c.expected) expected.push_back(encodeUtf8(e));
    EXPECT_EQ(lines, expected);
}

constexpr FillFrom S = FillFrom::Start;
constexpr FillFrom E = FillFrom::End;

INSTANTIATE_TEST_SUITE_P(
    Lines, BreakTable,
    ::testing::Values(
        BreakCase{"AtSpaces", U"one two three", 7, S, {U"one two", U"three"}},
        BreakCase{"ExactFit", U"ab cd", 5, S, {U"ab cd"}},
        BreakCase{"RunOfSpacesDropped", U"ab   cd", 4, S, {U"ab", U"cd"}},
        BreakCase{"LongWordCut", U"abcdefgh", 3, S, {U"abc", U"def", U"gh"}},
        BreakCase{"LongWordAfterShort", U"ab abcdefg", 4, S, {U"ab", U"abcd", U"efg"}},
        BreakCase{"LeadingSpacesKept", U"  ab", 10, S, {U"  ab"}},
        BreakCase{"OnlySpaces", U"   ", 2, S, {U""}},
        BreakCase{"NoWrap", U"one two three", 0, S, {U"one two three"}},
        BreakCase{"Empty", U"", 5, S, {U""}},
        BreakCase{"Ideographs", U"你好世界", 2, S, {U"你好", U"世界"}},
        // 。 may not open a line, so it pulls 好 down with it.
        BreakCase{"ClosingPunctuationStays", U"你好。世界", 2, S, {U"你", U"好。", U"世界"}},
        // 「 may not close a line.
        BreakCase{"OpeningPunctuationStays", U"你「好」", 3, S, {U"你", U"「好」"}},
        BreakCase{"LatinInsideChinese", U"按Quillo开始", 7, S, {U"按Quillo", U"开始"}},
        // Visual right-to-left text: the top line is the rightmost piece.
        BreakCase{"FromEnd", U"aa bb cc", 5, E, {U"bb cc", U"aa"}},
        BreakCase{"FromEndLongWord", U"abcdefgh", 3, E, {U"fgh", U"cde", U"ab"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplitParagraphs, SplitsAtEveryLineFeedAndDropsCarriageReturns) {
    const std::vector<std::u32string_view> parts = splitParagraphs(U"a\nb\r\n\nc\n");
    EXPECT_EQ(parts, (std::vector<std::u32string_view>{U"a", U"b", U"", U"c", U""}));
}

TEST(Utf8, RoundTripsAndReplacesBrokenSequences) {
    const std::string text = "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";  // A é 中 😀
    EXPECT_EQ(decodeUtf8(text), U"A\u00E9\u4E2D\U0001F600");
    EXPECT_EQ(encodeUtf8(decodeUtf8(text)), text);
    // A lone continuation byte, a truncated sequence, an overlong form, a surrogate.
    EXPECT_EQ(decodeUtf8("\x80" "a\xE4\xB8" "b\xC0\xAF" "c\xED\xA0\x80"),
              U"\uFFFDa\uFFFDb\uFFFDc\uFFFD");
}

}  // namespace
}  // namespace quillo
