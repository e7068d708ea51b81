/*
 * Picks the music or the effect renderer by what the recipe's body holds, then masters the clip;
 * the length check is a separate call that the caller makes on the result.
 */
#include "sound/render.h"

#include <sstream>

#include "sound/fields.h"
#include "sound/master.h"
#include "sound/music.h"
#include "sound/sfx.h"

namespace quillo::sound {

Audio renderRecipe(const Recipe& recipe, int sampleRate) {
    Audio audio;
    if (const auto* music = std::get_if<MusicRecipe>(&recipe.body)) {
        audio = renderMusic(*music, sampleRate);
    } else {
        audio = renderEffect(std::get<EffectRecipe>(recipe.body), sampleRate);
    }
    applyMastering(audio, recipe.mastering);
    return audio;
}

void checkLength(const Recipe& recipe, const Audio& audio) {
    const double seconds = audio.seconds();
    // Both bounds are inclusive: with 1 to 10 declared, a clip of exactly 10 s passes.
    if (seconds >= recipe.bounds.min && seconds <= recipe.bounds.max) return;
    std::ostringstream message;
    message << "renders to " << seconds << " s, outside the declared " << recipe.bounds.min << " to "
            << recipe.bounds.max << " s";
    throw RecipeError(recipe.file, "length", message.str());
}

}  // namespace quillo::sound
