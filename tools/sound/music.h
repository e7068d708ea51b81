// Arranges a music recipe into timed notes and mixes them: dry voices, reverb and echo
// sends, loop wrapping. Mastering is left to the caller (render.h).
#pragma once

#include <cstdint>
#include <vector>

#include "sound/audio.h"
#include "sound/recipe.h"

namespace quillo::sound {

struct NoteEvent {
    double start = 0.0;  // seconds from the top of the piece
    double gate = 0.0;   // seconds held
    double midi = 0.0;   // pitch; unused by drum hits
    double velocity = 1.0;
    double pan = 0.0;    // added to the instrument's own pan
    std::size_t instrument = 0;  // index into MusicRecipe::instruments
    char drum = 0;               // kit letter for drum hits, 0 for pitched notes
};

double pieceSeconds(const MusicRecipe& music);

// Every note of the piece, in the order of the form, parts and steps.
std::vector<NoteEvent> arrange(const MusicRecipe& music);

// Stereo mix, unmastered. A loop is exactly pieceSeconds long with its ring-out wrapped
// onto its start; otherwise the piece is followed by its tail, faded out.
Audio renderMusic(const MusicRecipe& music, int sampleRate);

}  // namespace quillo::sound
