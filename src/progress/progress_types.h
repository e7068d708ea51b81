// Registers the level record and the level-selection scene's store set-up with a registry.
#pragma once

namespace quillo {
class Registry;
void registerProgressTypes(Registry& registry);
}  // namespace quillo
