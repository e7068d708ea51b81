/*
 * Checks how recipes turn into timed notes, without rendering any sound. Each test edits a small
 * JSON recipe, passes it through the real reader and compares what arrange returns with times
 * worked out by hand. At 120 bpm a beat lasts 0.5 s and a bar 2 s, which is what the expected
 * numbers rest on. Patterns name parts, so a test adds both the part and its pattern before
 * reading.
 */
#include "sound/music.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sound/recipe_reader.h"

namespace quillo::sound {
namespace {

using nlohmann::json;

// One bar of 4/4 at 120 bpm (half a second per beat) in C major, no humanising.
json baseRecipe() {
    return json::parse(R"({
      "kind": "music", "length": {"min": 0, "max": 60}, "tempo": 120, "key": "C major",
      "instruments": {"lead": {"type": "fm"}, "kit": {"type": "drums"}},
      "parts": {},
      "sections": {"A": {"bars": 1, "chords": "1", "patterns": {}}},
      "form": ["A"]
    })");
}

// Goes through JSON text, so a recipe the reader rejects fails the test with an exception before
// arrange runs.
MusicRecipe read(const json& recipe) {
    return std::get<MusicRecipe>(parseRecipe(recipe.dump(), "test", "test.json").body);
}

// Times are in seconds from the start of the piece.
struct Played {
    double start, gate;
    int midi;
};

// A drum value of 0 marks a pitched note; order is kept as arrange gives it, and the tests rely on
// it.
std::vector<Played> pitched(const MusicRecipe& music) {
    std::vector<Played> out;
    for (const NoteEvent& e : arrange(music))
        if (e.drum == 0) out.push_back({e.start, e.gate, static_cast<int>(e.midi)});
    return out;
}

void expectPlayed(const std::vector<Played>& actual, const std::vector<Played>& expected) {
    // Stops this helper on a size mismatch, so the loop never indexes past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].start, expected[i].start, 1e-9) << "note " << i;
        EXPECT_NEAR(actual[i].gate, expected[i].gate, 1e-9) << "note " << i;
        EXPECT_EQ(actual[i].midi, expected[i].midi) << "note " << i;
    }
}

// The gate of 1.0 lets a note fill its whole time, so expected gates are plain multiples of the
// step.
json part(const char* mode, double step, int octave, const char* voicing = "root") {
    return {{"instrument", std::string(mode) == "drums" ? "kit" : "lead"}, {"mode", mode}, {"step", step},
            {"octave", octave}, {"voicing", voicing}, {"gate", 1.0}};
}

TEST(Arrange, MelodyStepsBecomeNotesThatHoldUntilTheNextStep) {
    json r = baseRecipe();
    r["key"] = "D major";
    // Half a beat is 0.25 s, so the eight tokens fill the bar. The 3 at 0.75 s is F#4 (66), #4
    // raises G4 to 68, 5' lifts A4 to 81, and b7, takes C#5 (73) down to 60.
    r["parts"]["mel"] = part("melody", 0.5, 4);
    r["sections"]["A"]["patterns"]["mel"] = "- 1 - 3 . #4 5' b7,";
    // D4 = 62; a leading hold has nothing to hold and is silent.
    expectPlayed(pitched(read(r)), {{0.25, 0.5, 62}, {0.75, 0.25, 66}, {1.25, 0.25, 68}, {1.5, 0.25, 81}, {1.75, 0.25, 60}});
}

TEST(Arrange, PatternsRepeatToFillTheirSection) {
    json r = baseRecipe();
    r["sections"]["A"]["bars"] = 2;
    r["parts"]["mel"] = part("melody", 1.0, 4);
    // Three steps do not divide the eight beats: the pattern runs on across the bar line, so bar
    // two opens on a hold and the note from 1.5 s lasts until 2.5 s.
    r["sections"]["A"]["patterns"]["mel"] = "1 - 5";
    // Steps 1 - 5 1 - 5 1 -: the last note holds to the section's end.
    expectPlayed(pitched(read(r)), {{0.0, 1.0, 60}, {1.0, 0.5, 67}, {1.5, 1.0, 60}, {2.5, 0.5, 67}, {3.0, 1.0, 60}});
}

TEST(Arrange, ChordVoicings) {
    const struct {
        const char* voicing;
        int octave;
        const char* chords;
        const char* pattern;
        std::vector<int> pitches;
    } cases[] = {
        // Root position from the part's octave; index past the triad goes up an octave.
        {"root", 2, "5", "0 1 2 3", {43, 47, 50, 55}},
        // Close voicing keeps every chord within the octave round G3: C, G, Am, F.
        {"close", 3, "1 5 6 4", "x", {52, 55, 60, 50, 55, 59, 52, 57, 60, 53, 57, 60}},
        {"root", 3, "5:7", "x", {55, 59, 62, 65}},
    };
    for (const auto& c : cases) {
        json r = baseRecipe();
        // Four bars give each of the four chords in the close case a bar of its own; a step of 4.0
        // then strikes each chord once.
        r["sections"]["A"]["bars"] = 4;
        r["sections"]["A"]["chords"] = c.chords;
        r["parts"]["p"] = part("chord", std::string(c.pattern) == "x" ? 4.0 : 1.0, c.octave, c.voicing);
        r["sections"]["A"]["patterns"]["p"] = c.pattern;
        std::vector<int> pitches;
        for (const Played& p : pitched(read(r))) pitches.push_back(p.midi);
        // Shorter chord lists and patterns repeat through the four bars, so only the first notes
        // are compared. Checking the count first matters, as resize would pad a short list with
        // zeros.
        ASSERT_GE(pitches.size(), c.pitches.size());
        pitches.resize(c.pitches.size());
        EXPECT_EQ(pitches, c.pitches) << c.voicing << " " << c.chords;
    }
}

TEST(Arrange, ChordsChangeAtTheirOwnPace) {
    json r = baseRecipe();
    // The bar splits into two beats on C and two on G; tone 0 is the root, giving 48 twice and
    // then 55 twice.
    r["sections"]["A"]["chord_beats"] = 2;
    r["sections"]["A"]["chords"] = "1 5";
    r["parts"]["p"] = part("chord", 1.0, 3);
    r["sections"]["A"]["patterns"]["p"] = "0";
    std::vector<int> roots;
    for (const Played& p : pitched(read(r))) roots.push_back(p.midi);
    EXPECT_EQ(roots, (std::vector<int>{48, 48, 55, 55}));
}

TEST(Arrange, SwingDelaysOffBeatsAndKeepsSixteenthsInOrder) {
    const struct {
        double step;
        std::vector<double> starts;  // seconds, for the first beat only
    } cases[] = {
        {0.5, {0.0, 0.375}},
        {0.25, {0.0, 0.1875, 0.375, 0.4375}},
    };
    for (const auto& c : cases) {
        json r = baseRecipe();
        r["swing"] = 0.5;
        r["parts"]["p"] = part("melody", c.step, 4);
        r["sections"]["A"]["patterns"]["p"] = "1";
        std::vector<double> starts;
        for (const Played& p : pitched(read(r)))
            if (p.start < 0.5) starts.push_back(p.start);
        ASSERT_EQ(starts.size(), c.starts.size()) << c.step;
        for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], c.starts[i], 1e-9) << c.step;
    }
}

TEST(Arrange, DrumHitsAreAccentedByCapitalsAndBeatsOutweighOffBeats) {
    json r = baseRecipe();
    r["parts"]["d"] = part("drums", 0.5, 4);
    // The third step falls on beat two, at 0.5 s. Its plain h comes out ahead of its accented k,
    // although K is written first.
    r["sections"]["A"]["patterns"]["d"] = "k k K+h . . . . .";
    std::vector<NoteEvent> hits = arrange(read(r));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].drum, 'k');
    EXPECT_GT(hits[0].velocity, hits[1].velocity);  // on the beat
    EXPECT_EQ(hits[2].drum, 'h');
    EXPECT_EQ(hits[3].drum, 'k');
    EXPECT_GT(hits[3].velocity, hits[0].velocity);  // accented
    EXPECT_DOUBLE_EQ(hits[3].start, 0.5);
}

TEST(Arrange, TheFormPlaysSectionsInOrder) {
    json r = baseRecipe();
    // Section B has no chords, which is accepted because its only part is a melody.
    r["sections"]["B"] = {{"bars", 1}, {"patterns", {{"mel", "8"}}}};
    r["parts"]["mel"] = part("melody", 4.0, 4);
    r["sections"]["A"]["patterns"]["mel"] = "1";
    r["form"] = {"A", "B", "A"};
    const MusicRecipe music = read(r);
    // A step of four beats lasts the whole bar, so each section is one 2 s note, and degree 8 is
    // the tonic an octave up.
    expectPlayed(pitched(music), {{0.0, 2.0, 60}, {2.0, 2.0, 72}, {4.0, 2.0, 60}});
    EXPECT_DOUBLE_EQ(pieceSeconds(music), 6.0);
}

}  // namespace
}  // namespace quillo::sound
