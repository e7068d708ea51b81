// Registers the timed objects and the time-windowed animation.
#pragma once

namespace quillo {

class Registry;
void registerTimedTypes(Registry& registry);

}  // namespace quillo
