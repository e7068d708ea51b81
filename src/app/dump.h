// The simulation dump: the world's time, scene, log, settings, objects with their
// registered fields, and recorded events, as one JSON document.
#pragma once

#include <string>

#include "core/json.h"

namespace quillo {
class World;
Json dumpWorld(World& world, const Json& settings);
// Writes the dump as indented JSON; false when the file cannot be written.
bool writeDumpFile(World& world, const Json& settings, const std::string& file);
}  // namespace quillo
