// A sound recipe as read from content/sound/<name>.json: either a piece of music
// (instruments, parts, sections of patterns, a form) or an effect (timed layers).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sound/effects.h"
#include "sound/instrument.h"
#include "sound/pattern.h"
#include "sound/pitch.h"

namespace quillo::sound {

struct LengthBounds {
    double min = 0.0;  // seconds
    double max = 0.0;
};

struct Mastering {
    std::optional<double> loudnessDb;  // RMS target in dBFS; music uses it
    double ceilingDb = -1.0;           // highest peak in dBFS
};

enum class Voicing { Root, Close };

struct Part {
    std::string name;
    std::string instrument;
    PartMode mode = PartMode::Melody;
    double step = 0.5;        // beats per pattern step
    int octave = 4;           // octave of the key's tonic for degree 1 / chord roots
    Voicing voicing = Voicing::Root;
    double gain = 1.0;        // linear
    double gate = 0.9;        // share of its length a note is held before release
};

struct Section {
    std::string name;
    int bars = 4;
    double chordBeats = 0.0;   // beats per chord symbol; 0: one bar
    std::vector<Chord> chords; // cycled over the section
    std::map<std::string, std::vector<Step>> patterns;  // part name to steps, cycled
};

struct MusicRecipe {
    double tempo = 120.0;  // beats per minute
    int beatsPerBar = 4;
    Key key;
    double swing = 0.0;     // delay of each off-beat eighth, as a share of half a beat
    double humanize = 0.0;  // random velocity spread, 0 to 1
    std::uint64_t seed = 1;
    bool loop = true;
    double tail = 2.0;      // seconds of ring-out kept after the last bar, when not looping
    std::vector<Instrument> instruments;
    std::vector<Part> parts;
    std::map<std::string, Section> sections;
    std::vector<std::string> form;
    std::optional<ReverbSettings> reverb;
    std::optional<EchoSettings> echo;   // its time comes in beats in the file
};

enum class LayerKind { Tone, Fm, Noise, Ticks };
enum class FilterKind { Lowpass, Bandpass, Highpass };

// Values spread evenly over the time a layer sounds (held and released), moved between
// exponentially.
struct Sweep {
    std::vector<double> points;
    double at(double fraction) const;
};

struct EffectLayer {
    LayerKind kind = LayerKind::Tone;
    double start = 0.0;     // seconds
    double duration = 0.1;  // seconds held before the release
    Adsr envelope;
    double gain = 1.0;
    // tone and fm
    Wave wave = Wave::Sine;
    Sweep freq;             // Hz
    double vibratoRate = 0.0;
    Sweep vibratoDepth;     // semitones
    double modRatio = 2.0;
    Sweep index;
    // noise and ticks
    FilterKind filter = FilterKind::Lowpass;
    Sweep cutoff;           // Hz; ticks draw each tick's ring between the first two values
    double q = 0.7;
    // ticks: a rattle of short metallic strikes spread evenly over the duration
    int count = 8;
    double tickDecay = 0.01;
    double jitter = 0.0;        // share of the spacing a tick may move
    double levelJitter = 0.0;   // share of its level a tick may lose
    int accentEvery = 0;        // every n-th tick is louder (0: none)
};

struct EffectRecipe {
    bool loop = false;
    double length = 0.0;  // seconds of a loop; a one-shot lasts as long as its layers
    std::uint64_t seed = 1;
    std::vector<EffectLayer> layers;
    std::optional<ReverbSettings> reverb;
};

struct Recipe {
    std::string name;  // the file stem: the clip's name
    std::string file;  // where it was read from, for messages
    LengthBounds bounds;
    Mastering mastering;
    std::variant<MusicRecipe, EffectRecipe> body;

    bool isLoop() const;
};

}  // namespace quillo::sound
