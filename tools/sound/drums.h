// Synthesised percussion: kick, snare, hats, clap, shaker, wood block and tom, each made
// from a pitched body and seeded noise.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/instrument.h"

namespace quillo::sound {

std::vector<float> renderDrum(const DrumPiece& piece, double velocity, std::uint64_t seed,
                              int sampleRate);

}  // namespace quillo::sound
