// Renders one pitched note of an instrument into mono samples, envelope included.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/instrument.h"

namespace quillo::sound {

struct NoteRequest {
    double midi = 60.0;
    double gate = 0.5;      // seconds the note is held
    double velocity = 1.0;  // 0 to 1
    std::uint64_t seed = 0; // noise and phases of this note
};

// Length is gate plus the envelope's release. Drum kits are not pitched: see drums.h.
std::vector<float> renderVoice(const Instrument& instrument, const NoteRequest& note,
                               int sampleRate);

}  // namespace quillo::sound
