// Send effects of the mix: a small-room reverb and a ping-pong echo. Both are linear and
// time-invariant, which lets a loop's tail be wrapped onto its start (see master.h).
#pragma once

#include <vector>

#include "sound/audio.h"

namespace quillo::sound {

struct ReverbSettings {
    double room = 0.6;     // 0 small to 1 large
    double damping = 0.4;  // 0 bright to 1 dark
    double width = 1.0;    // 0 mono to 1 wide
    double level = 0.3;    // linear return level
};

struct EchoSettings {
    double seconds = 0.375;
    double feedback = 0.3;
    double tone = 3500.0;  // Hz of the low-pass in the feedback path
    double level = 0.25;   // linear return level
};

// Stereo wet signals of the same length as the mono send. Callers pad the send with
// silence for the tail they want to keep.
Audio renderReverb(const std::vector<float>& send, const ReverbSettings& settings, int sampleRate);
Audio renderEcho(const std::vector<float>& send, const EchoSettings& settings, int sampleRate);

// Seconds after which either effect has fallen below -90 dB.
double reverbTailSeconds(const ReverbSettings& settings);
double echoTailSeconds(const EchoSettings& settings);

}  // namespace quillo::sound
