// Renders an effect recipe: its layers (swept tones, FM, filtered noise, rattles of ticks)
// mixed to mono, with an optional reverb. Loops are wrapped so that they repeat without a
// seam. Mastering is left to the caller (render.h).
#pragma once

#include "sound/audio.h"
#include "sound/recipe.h"

namespace quillo::sound {

Audio renderEffect(const EffectRecipe& effect, int sampleRate);

}  // namespace quillo::sound
