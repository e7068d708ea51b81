// The step notation of a part's pattern: whitespace-separated tokens, one per step.
//   .       rest              -      hold the previous note one more step
//   |       bar line, ignored (for reading only)
//   melody: a scale degree 1..21 with optional '#'/'b' before it and any number of
//           ' (octave up) or , (octave down) after it: "5", "#4", "3'", "1,,"
//   chord:  a chord-tone index 0..9 (0 the lowest tone of the voiced chord), or x for the
//           whole chord, with the same octave marks: "0", "2'", "x"
//   drums:  kit letters joined by '+': "k", "k+h", "s+m"; an upper-case letter is accented
// Any pitched token may end in '!' to accent it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillo::sound {

enum class PartMode { Melody, Chord, Drums };

struct Step {
    enum class Kind { Rest, Hold, Degree, ChordTone, WholeChord, Hits };
    Kind kind = Kind::Rest;
    int value = 0;       // scale degree or chord-tone index
    int accidental = 0;  // semitones, melody only
    int octave = 0;      // octave marks
    bool accent = false;
    std::string hits;    // drum letters, lower-case; accents in accentedHits
    std::string accentedHits;
};

struct PatternParse {
    std::vector<Step> steps;
    std::string error;  // empty when the pattern is good
};

PatternParse parsePattern(std::string_view text, PartMode mode);

}  // namespace quillo::sound
