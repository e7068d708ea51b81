// Registers every kind the game knows: the engine's and each subsystem's.
#pragma once

namespace quillo {
class Registry;
void registerAllTypes(Registry& registry);
}  // namespace quillo
