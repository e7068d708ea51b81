// Registers the level-play kinds (controller, goal objects, timer, shutter, loader, menu,
// scene buttons) and the hint confirmation panel.
#pragma once

namespace quillo {

class Registry;

void registerLevelTypes(Registry& registry);

}  // namespace quillo
