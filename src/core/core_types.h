// Registers the engine's own kinds (scene objects, components, behaviours) with a registry.
#pragma once

namespace quillo {
class Registry;
void registerCoreTypes(Registry& registry);
}  // namespace quillo
