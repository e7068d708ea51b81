// Registers the physics components under their scene-file names.
#pragma once

namespace quillo {
class Registry;
void registerPhysicsTypes(Registry& registry);
}  // namespace quillo
