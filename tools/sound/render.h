// Recipe in, mastered clip out: the one entry point the tool and the tests share.
#pragma once

#include "sound/audio.h"
#include "sound/recipe.h"

namespace quillo::sound {

Audio renderRecipe(const Recipe& recipe, int sampleRate = kSampleRate);

// A RecipeError (field "length") when the clip's duration is outside the declared bounds.
void checkLength(const Recipe& recipe, const Audio& audio);

}  // namespace quillo::sound
