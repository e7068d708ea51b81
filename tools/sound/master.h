// The last steps before a clip is written: loop wrapping, DC removal, level and peak
// control, fades. Everything after the wrap works sample by sample without memory, so a
// seamless loop stays seamless.
#pragma once

#include <cstddef>

#include "sound/audio.h"
#include "sound/recipe.h"

namespace quillo::sound {

// Adds everything past loopFrames onto the start (as often as it reaches round) and cuts
// the clip to loopFrames: the ring-out of the last bar sounds over the first, as it does
// when the clip plays on repeat.
void wrapLoop(Audio& audio, std::size_t loopFrames);

// Removes inaudible offset (below 20 Hz) before it can eat headroom.
void removeDc(Audio& audio);

// Brings the clip to the recipe's level: music to its RMS loudness with a soft knee above
// it, effects to their peak ceiling; no sample ever exceeds the ceiling.
void applyMastering(Audio& audio, const Mastering& mastering);

void fadeOut(Audio& audio, double seconds);

double peakOf(const Audio& audio);
double rmsOf(const Audio& audio);

}  // namespace quillo::sound
