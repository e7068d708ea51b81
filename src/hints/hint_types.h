// Registers the hint-mode marker and the hint script with a registry.
#pragma once

namespace quillo {
class Registry;
void registerHintTypes(Registry& registry);
}  // namespace quillo
