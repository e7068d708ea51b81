// Registers the input components (gesture recognisers, input sources) under their
// scene-file names.
#pragma once

namespace quillo {
class Registry;
void registerInputTypes(Registry& registry);
}  // namespace quillo
