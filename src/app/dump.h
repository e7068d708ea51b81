// The simulation dump: the world's time, scene, log, settings, objects with their
// registered fields, and recorded events, as one JSON document.
#pragma once

#include "core/json.h"

namespace quillo {
class World;
Json dumpWorld(World& world, const Json& settings);
}  // namespace quillo
