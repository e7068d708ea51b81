// Turns recipe JSON into a Recipe, checking every field; faults are RecipeErrors that name
// the file and the field. Nothing is rendered here.
#pragma once

#include <string>

#include "sound/recipe.h"

namespace quillo::sound {

// name: the clip's name (the file stem); file: shown in messages.
Recipe parseRecipe(const std::string& jsonText, const std::string& name, const std::string& file);

// Reads the file; the clip's name is the file's stem.
Recipe loadRecipe(const std::string& path);

}  // namespace quillo::sound
