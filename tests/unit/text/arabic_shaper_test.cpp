// Arabic shaping: contextual forms, lam-alef ligatures, visual order, the two options,
// mixed-direction lines, and text that must come through untouched.
#include "platform/text/arabic_shaper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/text/utf8.h"

namespace quillo {
namespace {

struct ShapeCase {
    const char* name;
    std::u32string input;  // logical order
    ShapeOptions options;
    std::u32string expected;  // visual order, left to right
};

constexpr ShapeOptions kKeepAll{true, true};
constexpr ShapeOptions kStripMarks{false, true};
constexpr ShapeOptions kWesternDigits{true, false};

std::string codePoints(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(cp));
        out += buffer;
    }
    return out;
}

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ShapeTable : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTable, GivesPresentationFormsInVisualOrder) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(codePoints(shapeRightToLeft(c.input, c.options)), codePoints(c.expected));
    // The UTF-8 entry point is the same conversion.
    EXPECT_EQ(shapeRightToLeft(encodeUtf8(c.input), c.options), encodeUtf8(c.expected));
}

// Expected forms from the Arabic Presentation Forms-B table.
INSTANTIATE_TEST_SUITE_P(
    Words, ShapeTable,
    ::testing::Values(
        // lam + alef alone: the isolated ligature.
        ShapeCase{"LamAlef", U"\u0644\u0627", kKeepAll, U"\uFEFB"},
        // lam + alef with hamza above: its own ligature.
        ShapeCase{"LamAlefHamza", U"\u0644\u0623", kKeepAll, U"\uFEF7"},
        // seen-lam-alef-meem: seen initial, lam-alef joined on its right (final), meem
        // isolated because alef never joins to the left.
        ShapeCase{"Salam", U"\u0633\u0644\u0627\u0645", kKeepAll, U"\uFEE1\uFEFC\uFEB3"},
        // meem-reh-hah-beh-alef: initial, final, initial, medial, final.
        ShapeCase{"Marhaba", U"\u0645\u0631\u062D\u0628\u0627", kKeepAll, U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        // beh-yeh-teh: initial, medial, final.
        ShapeCase{"Bayt", U"\u0628\u064A\u062A", kKeepAll, U"\uFE96\uFEF4\uFE91"},
        // Two words: each joins on its own, the first word ends up on the right.
        ShapeCase{"TwoWords", U"\u0628\u064A\u062A \u0644\u0627", kKeepAll, U"\uFEFB \uFE96\uFEF4\uFE91"},
        // Brackets swap in right-to-left runs so they still open before the word.
        ShapeCase{"Brackets", U"(\u0645\u0631\u062D\u0628\u0627)", kKeepAll,
                  U"(\uFE8E\uFE92\uFEA3\uFEAE\uFEE3)"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Diacritics, ShapeTable,
    ::testing::Values(
        // kaf-fatha teh-fatha beh-fatha: marks are transparent to joining and follow
        // their letter in the visual string.
        ShapeCase{"Kept", U"\u0643\u064E\u062A\u064E\u0628\u064E", kKeepAll,
                  U"\uFE90\u064E\uFE98\u064E\uFEDB\u064E"},
        ShapeCase{"Stripped", U"\u0643\u064E\u062A\u064E\u0628\u064E", kStripMarks, U"\uFE90\uFE98\uFEDB"},
        // Shadda + damma between lam and alef: stripping lets the ligature form.
        ShapeCase{"StrippedShaddaLigature", U"\u0644\u0651\u064F\u0627", kStripMarks, U"\uFEFB"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Digits, ShapeTable,
    ::testing::Values(
        // ain-dal-dal then 12: numbers keep their left-to-right order, left of the word.
        ShapeCase{"EasternAfterArabic", U"\u0639\u062F\u062F 12", kKeepAll, U"\u0661\u0662 \uFEA9\uFEAA\uFECB"},
        ShapeCase{"WesternKept", U"\u0639\u062F\u062F 12", kWesternDigits, U"12 \uFEA9\uFEAA\uFECB"},
        // Before any letter the paragraph's direction (right to left) decides.
        ShapeCase{"EasternLeading", U"3 \u0628\u064A\u062A", kKeepAll, U"\uFE96\uFEF4\uFE91 \u0663"},
        // After a Latin word digits stay Western even with the option on.
        ShapeCase{"WesternAfterLatin", U"\u0644\u0639\u0628 Level 3", kKeepAll, U"Level 3 \uFE90\uFECC\uFEDF"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Mixed, ShapeTable,
    ::testing::Values(
        // An Arabic sentence with a Latin word: the Latin word reads left to right, the
        // sentence right to left.
        ShapeCase{"ArabicThenLatin", U"\u0645\u0631\u062D\u0628\u0627 Quillo", kKeepAll,
                  U"Quillo \uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        // Opening with a Latin word still reads right to left: the Arabic word, which
        // comes second, is drawn on the left.
        ShapeCase{"LatinThenArabic", U"Play \u0644\u0639\u0628", kKeepAll, U"\uFE90\uFECC\uFEDF Play"},
        // Paragraphs are shaped one by one and keep their order.
        ShapeCase{"TwoParagraphs", U"\u0644\u0627\nQuillo 7\n\u0628\u064A\u062A", kKeepAll,
                  U"\uFEFB\nQuillo 7\n\uFE96\uFEF4\uFE91"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Untouched, ShapeTable,
    ::testing::Values(ShapeCase{"Latin", U"Hello, World! (Level 12)", kKeepAll, U"Hello, World! (Level 12)"},
                      ShapeCase{"LatinLineEndings", U"Tap\r\nto start 3", kKeepAll, U"Tap\r\nto start 3"},
                      ShapeCase{"Cyrillic", U"\u041F\u0440\u0438\u0432\u0435\u0442 42", kKeepAll,
                                U"\u041F\u0440\u0438\u0432\u0435\u0442 42"},
                      ShapeCase{"Chinese", U"\u4F60\u597D 1", kKeepAll, U"\u4F60\u597D 1"},
                      ShapeCase{"Empty", U"", kKeepAll, U""}),
    [](const auto& info) { return std::string(info.param.name); });

// Width of one unit per character, so line widths are easy to count.
int countWidth(std::u32string_view text) { return static_cast<int>(text.size()); }

struct LinesCase {
    const char* name;
    std::u32string input;
    int maxWidth;
    std::vector<std::u32string> expected;
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class ShapeLinesTable : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ShapeLinesTable, BreaksInReadingOrderThenReordersEachLine) {
    const LinesCase& c = GetParam();
    const std::vector<std::u32string> lines = shapeRightToLeftLines(c.input, kKeepAll, c.maxWidth, countWidth);
    ASSERT_EQ(lines.size(), c.expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(codePoints(lines[i]), codePoints(c.expected[i])) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Wrap, ShapeLinesTable,
    ::testing::Values(
        // "بيت لا مرحبا" three words: the first two fit one line, the third goes below.
        LinesCase{"ArabicWords", U"\u0628\u064A\u062A \u0644\u0627 \u0645\u0631\u062D\u0628\u0627", 6,
                  {U"\uFEFB \uFE96\uFEF4\uFE91", U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"}},
        // The lam-alef ligature counts as one character when measuring.
        LinesCase{"LigatureMeasuredOnce", U"\u0644\u0627 \u0644\u0627 \u0644\u0627", 3,
                  {U"\uFEFB \uFEFB", U"\uFEFB"}},
        // A Latin word moving to the next line keeps its place in the sentence.
        LinesCase{"MixedWrap", U"\u0644\u0639\u0628 Quillo \u0628\u064A\u062A", 10,
                  {U"Quillo \uFE90\uFECC\uFEDF", U"\uFE96\uFEF4\uFE91"}},
        LinesCase{"NoWrap", U"\u0644\u0627 \u0628\u064A\u062A", 0, {U"\uFE96\uFEF4\uFE91 \uFEFB"}},
        LinesCase{"LatinUnchanged", U"one two three", 7, {U"one two", U"three"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillo
