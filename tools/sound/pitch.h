// Pitch arithmetic for recipes: note names, keys with their modes, scale degrees and the
// diatonic chords built on them. Pitches are MIDI note numbers (A4 = 69 = 440 Hz).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillo::sound {

double midiToHz(double midi);

// "C4", "F#3", "Bb5", "a4": letter, optional '#' or 'b', octave (-1 to 9).
std::optional<int> parseNoteName(std::string_view text);

enum class Mode { Major, Minor, Dorian, Mixolydian, Lydian };

struct Key {
    int tonic = 0;  // pitch class, C = 0
    Mode mode = Mode::Major;
};

// "C major", "A minor", "D dorian", "F# mixolydian", "Eb lydian".
std::optional<Key> parseKey(std::string_view text);

// Semitones above the tonic of a 1-based scale degree; degrees past 7 (or below 1) move
// by octaves, so 8 is the tonic an octave up and 0 the seventh below.
int degreeSemitones(const Key& key, int degree);

enum class ChordKind { Triad, Seventh, Sus2, Sus4 };

struct Chord {
    int degree = 1;  // 1 to 7
    ChordKind kind = ChordKind::Triad;
};

// "1", "5:7", "4:sus2", "2:sus4".
std::optional<Chord> parseChord(std::string_view text);

// The chord's tones in root position, as semitones above the key's tonic.
std::vector<int> chordSemitones(const Key& key, const Chord& chord);

}  // namespace quillo::sound
