// Registers the UI kinds (root, panels, widgets, controls, tweens, bindings) with a registry.
#pragma once

namespace quillo {
class Registry;
void registerUiTypes(Registry& registry);
}  // namespace quillo
