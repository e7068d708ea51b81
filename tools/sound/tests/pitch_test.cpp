/*
 * Checks the note, key, degree and chord helpers against tables of known values. Parsers are also
 * given malformed text and must return nothing for it. Semitones count up from C, and chord tones
 * are left unfolded above the octave.
 */
#include "sound/pitch.h"

#include <gtest/gtest.h>

namespace quillo::sound {
namespace {

TEST(NoteNames, ParseToMidiNumbers) {
    // The number is 12 * (octave + 1) plus the semitones above C: A4 is 60 + 9 = 69, and C-1 is 0.
    // B9 gives 131, past MIDI's own top of 127, and is still accepted.
    const std::pair<const char*, int> cases[] = {
        {"A4", 69}, {"C4", 60}, {"c4", 60}, {"F#3", 54}, {"Bb5", 82}, {"C-1", 0}, {"B9", 131}, {"E6", 88}};
    for (const auto& [text, midi] : cases) {
        const auto parsed = parseNoteName(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, midi) << text;
    }
    // One accidental and one octave digit are the limit, which rules out C##4 and C10.
    for (const char* bad : {"", "H4", "C", "C10", "C#", "4C", "C-2", "C##4"}) EXPECT_FALSE(parseNoteName(bad)) << bad;
}

TEST(NoteNames, A4IsConcertPitchAndOctavesDouble) {
    EXPECT_DOUBLE_EQ(midiToHz(69), 440.0);
    EXPECT_NEAR(midiToHz(81), 880.0, 1e-9);
    // Nine semitones below A4, 440 * 2^(-9/12); the tolerance covers the rounded literal.
    EXPECT_NEAR(midiToHz(60), 261.6256, 1e-3);
}

TEST(Keys, ParseTonicAndMode) {
    const struct {
        const char* text;
        int tonic;
        Mode mode;
    } cases[] = {{"C major", 0, Mode::Major}, {"A minor", 9, Mode::Minor}, {"F# mixolydian", 6, Mode::Mixolydian},
                 {"Bb major", 10, Mode::Major}, {"D dorian", 2, Mode::Dorian}, {"Cb lydian", 11, Mode::Lydian}};
    for (const auto& c : cases) {
        const auto key = parseKey(c.text);
        ASSERT_TRUE(key) << c.text;
        EXPECT_EQ(key->tonic, c.tonic) << c.text;
        EXPECT_EQ(key->mode, c.mode) << c.text;
    }
    // Exactly one space and a lower-case mode are required.
    for (const char* bad : {"C", "C  major", "X major", "C Major", "major"}) EXPECT_FALSE(parseKey(bad)) << bad;
}

TEST(Degrees, FollowTheModeAndWrapByOctaves) {
    const Key major{0, Mode::Major}, minor{0, Mode::Minor}, dorian{0, Mode::Dorian};
    const struct {
        Key key;
        // Degrees have no zero gap: 0 is the step just below the tonic (-1) and -6 is the tonic an
        // octave down. Degree 10 is the third plus an octave, 4 + 12 = 16.
        int degree;
        int semitones;
    } cases[] = {{major, 1, 0}, {major, 3, 4}, {major, 7, 11}, {major, 8, 12}, {major, 10, 16}, {major, 0, -1},
                 {major, -6, -12}, {minor, 3, 3}, {minor, 6, 8}, {dorian, 6, 9}, {dorian, 7, 10}};
    for (const auto& c : cases) EXPECT_EQ(degreeSemitones(c.key, c.degree), c.semitones) << "degree " << c.degree;
}

TEST(Chords, AreStackedFromTheScale) {
    const Key cMajor{0, Mode::Major};
    const struct {
        const char* symbol;
        std::vector<int> tones;
    } cases[] = {{"1", {0, 4, 7}},          {"6", {9, 12, 16}},       {"5:7", {7, 11, 14, 17}},
                 {"2", {2, 5, 9}},          {"4:sus2", {5, 7, 12}},   {"5:sus4", {7, 12, 14}},
                 {"7", {11, 14, 17}}};
    for (const auto& c : cases) {
        const auto chord = parseChord(c.symbol);
        ASSERT_TRUE(chord) << c.symbol;
        EXPECT_EQ(chordSemitones(cMajor, *chord), c.tones) << c.symbol;
    }
    // A chord's degree stops at 7, although a melody's may go higher, and a colon needs a quality
    // after it.
    for (const char* bad : {"0", "8", "1:9", "x", "", "5:"}) EXPECT_FALSE(parseChord(bad)) << bad;
}

}  // namespace
}  // namespace quillo::sound
