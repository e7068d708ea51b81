// Measurements of a rendered clip, for the tool's --stats listing and for the tests:
// levels, the seam of a loop, and how the energy spreads over low, middle and high bands.
#pragma once

#include "sound/audio.h"

namespace quillo::sound {

struct LoopSeam {
    double jump = 0.0;     // largest step from the last frame to the first, over channels
    double typical = 0.0;  // 99th percentile of the steps between neighbouring frames inside
    double local = 0.0;    // largest step inside the 10 ms on either side of the seam

    // The seam is no bigger a step than the clip takes anyway; 5% leaves room for rounding
    // where the largest steps are all alike (a pure tone).
    bool seamless() const { return jump <= 1.05 * typical && jump <= 1.05 * local; }
};

LoopSeam measureSeam(const Audio& audio);

struct BandLevels {
    double lowDb = 0.0;   // below 250 Hz, relative to the whole clip
    double midDb = 0.0;   // 250 Hz to 2.5 kHz
    double highDb = 0.0;  // above 2.5 kHz
};

BandLevels measureBands(const Audio& audio);

// Spread in dB of the RMS of 50 ms windows (silent windows left out): near 0 for a steady
// tone, several dB for music with notes and beats.
double levelSpreadDb(const Audio& audio);

}  // namespace quillo::sound
