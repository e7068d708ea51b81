/*
 * Converts the note names, keys and chord symbols of a recipe into numbers. Note names become MIDI
 * numbers and from there frequencies, while chords are spelled as scale degrees that are then
 * looked up in the key's mode, so they stay within the scale. The parsers return nothing on
 * malformed text and leave the error message to the caller.
 */
#include "sound/pitch.h"

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace quillo::sound {

namespace {

std::optional<int> letterPitchClass(char letter) {
    static constexpr std::array<std::pair<char, int>, 7> kLetters{
        {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}}};
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (const auto& [name, pc] : kLetters)
        if (name == upper) return pc;
    return std::nullopt;
}

// Reads a letter with an optional accidental from the front of text.
std::optional<int> readPitchClass(std::string_view& text) {
    if (text.empty()) return std::nullopt;
    auto pc = letterPitchClass(text.front());
    if (!pc) return std::nullopt;
    text.remove_prefix(1);
    // The result may leave 0..11: Cb gives -1 and B# gives 12. parseNoteName needs it that way, so
    // that Cb4 is 59, just below C4 at 60; parseKey wraps it.
    if (!text.empty() && (text.front() == '#' || text.front() == 'b')) {
        *pc += text.front() == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    return *pc;
}

const std::array<int, 7>& modeSteps(Mode mode) {
    static constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
    static constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
    static constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
    static constexpr std::array<int, 7> kMixolydian{0, 2, 4, 5, 7, 9, 10};
    static constexpr std::array<int, 7> kLydian{0, 2, 4, 6, 7, 9, 11};
    switch (mode) {
        case Mode::Minor: return kMinor;
        case Mode::Dorian: return kDorian;
        case Mode::Mixolydian: return kMixolydian;
        case Mode::Lydian: return kLydian;
        case Mode::Major: break;
    }
    return kMajor;
}

// Rounds towards minus infinity, for positive b. Plain division would turn -1 / 7 into 0; here it
// is -((1 + 6) / 7) = -1, which keeps the remainder in degreeSemitones within 0..6.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

std::optional<int> parseNoteName(std::string_view text) {
    auto pc = readPitchClass(text);
    if (!pc || text.empty()) return std::nullopt;
    bool negative = false;
    if (text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.size() != 1 || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
    const int octave = (text.front() - '0') * (negative ? -1 : 1);
    if (octave < -1) return std::nullopt;
    return (octave + 1) * 12 + *pc;
}

std::optional<Key> parseKey(std::string_view text) {
    auto pc = readPitchClass(text);
    if (!pc || text.empty() || text.front() != ' ') return std::nullopt;
    text.remove_prefix(1);
    static constexpr std::array<std::pair<std::string_view, Mode>, 5> kModes{{
        {"major", Mode::Major},
        {"minor", Mode::Minor},
        {"dorian", Mode::Dorian},
        {"mixolydian", Mode::Mixolydian},
        {"lydian", Mode::Lydian},
    }};
    // Mode names must match exactly, in lower case. The double modulo brings the tonic into 0..11:
    // -1 becomes 11 and 12 becomes 0.
    for (const auto& [name, mode] : kModes)
        if (name == text) return Key{((*pc % 12) + 12) % 12, mode};
    return std::nullopt;
}

int degreeSemitones(const Key& key, int degree) {
    const int index = degree - 1;
    // In a major key, degree 10 has index 9, octave 1 and step 2, giving 12 + 4 = 16. Degree 0 has
    // index -1, octave -1 and step 6, giving -12 + 11 = -1.
    const int octave = floorDiv(index, 7);
    const int step = index - octave * 7;
    return octave * 12 + modeSteps(key.mode)[static_cast<std::size_t>(step)];
}

std::optional<Chord> parseChord(std::string_view text) {
    if (text.empty() || text.front() < '1' || text.front() > '7') return std::nullopt;
    Chord chord{text.front() - '0', ChordKind::Triad};
    text.remove_prefix(1);
    if (text.empty()) return chord;
    static constexpr std::array<std::pair<std::string_view, ChordKind>, 3> kKinds{{
        {":7", ChordKind::Seventh},
        {":sus2", ChordKind::Sus2},
        {":sus4", ChordKind::Sus4},
    }};
    // The whole remainder must equal a suffix, so "5:7x" is refused.
    for (const auto& [name, kind] : kKinds) {
        if (name == text) {
            chord.kind = kind;
            return chord;
        }
    }
    return std::nullopt;
}

// Degrees past 7 carry into the next octave, so the tones rise from the root. "5:7" in a major key
// takes degrees 5, 7, 9 and 11, giving 7, 11, 14, 17.
std::vector<int> chordSemitones(const Key& key, const Chord& chord) {
    const int d = chord.degree;
    switch (chord.kind) {
        case ChordKind::Seventh:
            return {degreeSemitones(key, d), degreeSemitones(key, d + 2), degreeSemitones(key, d + 4),
                    degreeSemitones(key, d + 6)};
        // The third gives way to the next scale degree above the root, whatever its distance: on
        // degree 3 of a major key that is one semitone, not two.
        case ChordKind::Sus2:
            return {degreeSemitones(key, d), degreeSemitones(key, d + 1), degreeSemitones(key, d + 4)};
        case ChordKind::Sus4:
            return {degreeSemitones(key, d), degreeSemitones(key, d + 3), degreeSemitones(key, d + 4)};
        case ChordKind::Triad: break;
    }
    return {degreeSemitones(key, d), degreeSemitones(key, d + 2), degreeSemitones(key, d + 4)};
}

}  // namespace quillo::sound
