/*
 * Checks the pattern parser by itself: text and a part mode go in, and either steps or an error
 * message comes out. The same characters mean different things by mode, so each mode has its own
 * cases, and the fault cases show that an error leaves no steps behind.
 */
#include "sound/pattern.h"

#include <gtest/gtest.h>

namespace quillo::sound {
namespace {

using Kind = Step::Kind;

TEST(Patterns, MelodyTokensCarryDegreeAccidentalOctaveAndAccent) {
    const auto parsed = parsePattern("5 - . | #4 b7' 1,, 12!", PartMode::Melody);
    ASSERT_EQ(parsed.error, "");
    // The loop below indexes the seven expected rows by step, so a wrong count must stop the test
    // here.
    ASSERT_EQ(parsed.steps.size(), 7u);  // the bar line is not a step
    const struct {
        Kind kind;
        int value, accidental, octave;
        // A sharp is +1 and a flat -1; each ' or , shifts one octave, so two commas give -2. Holds
        // and rests keep zeros, and 12 shows that a degree may have two digits.
        bool accent;
    } expected[] = {{Kind::Degree, 5, 0, 0, false}, {Kind::Hold, 0, 0, 0, false}, {Kind::Rest, 0, 0, 0, false},
                    {Kind::Degree, 4, 1, 0, false}, {Kind::Degree, 7, -1, 1, false}, {Kind::Degree, 1, 0, -2, false},
                    {Kind::Degree, 12, 0, 0, true}};
    for (std::size_t i = 0; i < parsed.steps.size(); ++i) {
        const Step& s = parsed.steps[i];
        EXPECT_EQ(s.kind, expected[i].kind) << i;
        EXPECT_EQ(s.value, expected[i].value) << i;
        EXPECT_EQ(s.accidental, expected[i].accidental) << i;
        EXPECT_EQ(s.octave, expected[i].octave) << i;
        EXPECT_EQ(s.accent, expected[i].accent) << i;
    }
}

TEST(Patterns, ChordAndDrumTokens) {
    // Chord tones count from 0, unlike melody degrees, and x stands for the whole chord.
    const auto chord = parsePattern("0 2' x! 3,", PartMode::Chord);
    ASSERT_EQ(chord.error, "");
    ASSERT_EQ(chord.steps.size(), 4u);
    EXPECT_EQ(chord.steps[1].kind, Kind::ChordTone);
    EXPECT_EQ(chord.steps[1].value, 2);
    EXPECT_EQ(chord.steps[1].octave, 1);
    EXPECT_EQ(chord.steps[2].kind, Kind::WholeChord);
    EXPECT_TRUE(chord.steps[2].accent);
    EXPECT_EQ(chord.steps[3].octave, -1);

    const auto drums = parsePattern("k+h S . K+o+m", PartMode::Drums);
    ASSERT_EQ(drums.error, "");
    ASSERT_EQ(drums.steps.size(), 4u);
    EXPECT_EQ(drums.steps[0].hits, "kh");
    EXPECT_EQ(drums.steps[1].accentedHits, "s");
    // A capital puts the letter, in lower case, into the accented list instead of the plain one:
    // K+o+m leaves "om" plain and "k" accented.
    EXPECT_EQ(drums.steps[3].hits, "om");
    EXPECT_EQ(drums.steps[3].accentedHits, "k");
}

TEST(Patterns, FaultsNameTheStepAndToken) {
    const struct {
        const char* text;
        PartMode mode;
        // An empty error means that the text must be accepted. Steps count from 1 and bar lines
        // are skipped, so in "1 | 22" the bad token is step 2.
        const char* error;
    } cases[] = {
        {"1 2 q", PartMode::Melody, "step 3 \"q\""},
        {"1 | 22", PartMode::Melody, "step 2 \"22\""},
        {"0 5'x", PartMode::Chord, "step 2 \"5'x\""},
        {"5", PartMode::Chord, ""},
        {"k++h", PartMode::Drums, "step 1 \"k++h\""},
        {"k h+", PartMode::Drums, "step 2 \"h+\""},
        {"k 3", PartMode::Drums, "step 2 \"3\""},
        {" | ", PartMode::Melody, "no steps"},
    };
    for (const auto& c : cases) {
        const auto parsed = parsePattern(c.text, c.mode);
        if (std::string(c.error).empty()) {
            EXPECT_EQ(parsed.error, "") << c.text;
        } else {
            // Only a part of the message is matched, so the wording round the step and token can
            // change freely.
            EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.text << " -> " << parsed.error;
            EXPECT_TRUE(parsed.steps.empty()) << c.text;
        }
    }
}

}  // namespace
}  // namespace quillo::sound
