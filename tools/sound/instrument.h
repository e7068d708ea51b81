// The timbres a recipe can ask for, with their parameters. An instrument is data; voice.h
// and drums.h turn one note of it into samples.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "sound/dsp.h"
#include "sound/envelope.h"

namespace quillo::sound {

// Two-operator FM: bells, electric pianos, soft mallets.
struct FmTone {
    double modRatio = 2.0;     // modulator frequency over the note frequency
    double index = 1.5;        // modulation depth at the note's start
    double indexSustain = 0.2; // fraction of the depth that stays after it decays
    double indexDecay = 0.3;   // seconds for the depth to fall by e
};

// Plucked string (Karplus-Strong): harp, kalimba, guitar-like tones.
struct PluckTone {
    double brightness = 0.6;  // 0 dull to 1 bright excitation
    double ring = 1.5;        // seconds for the string to fall by 60 dB
};

// Stack of detuned oscillators into a resonant low-pass: soft squares, pads, bass.
struct OscTone {
    Wave wave = Wave::Saw;
    int voices = 1;
    double detuneCents = 0.0;  // spread of the stack, from -this to +this
    double pulseWidth = 0.5;
    double cutoff = 4000.0;    // Hz
    double resonance = 0.7;    // filter Q
    double cutoffEnv = 0.0;    // octaves added to the cutoff at note-on, decaying away
    double cutoffDecay = 0.2;  // seconds for that lift to fall by e
};

enum class DrumSound { Kick, Snare, Hat, Clap, Shaker, Block, Tom };

struct DrumPiece {
    DrumSound sound = DrumSound::Kick;
    double pitch = 55.0;  // Hz of the body; the centre of the noise band for hats
    double decay = 0.3;   // seconds for the body to fall by e
    double gain = 1.0;
    double pan = 0.0;
};

// Pattern letters (lowercase) to the pieces they strike.
struct DrumKit {
    std::map<char, DrumPiece> pieces;
};

using Tone = std::variant<FmTone, PluckTone, OscTone, DrumKit>;

struct Instrument {
    std::string name;
    Tone tone;
    Adsr envelope;
    double gain = 1.0;         // linear
    double pan = 0.0;          // -1 left to 1 right
    double reverbSend = 0.2;   // linear share sent to the reverb
    double delaySend = 0.0;    // linear share sent to the echo
    double vibratoRate = 0.0;  // Hz
    double vibratoCents = 0.0;
    double vibratoDelay = 0.25;  // seconds before the vibrato has faded in
};

// The kit every drum instrument starts from; a recipe may retune or add pieces.
DrumKit defaultDrumKit();

}  // namespace quillo::sound
