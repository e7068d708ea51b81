// Writes live objects back as a scene document through the type registry: every stored
// field of every component, children nested, in object order. The authoring tool writes
// built scenes with it; the output is deterministic.
#pragma once

#include <vector>

#include "core/content.h"
#include "core/json.h"

namespace quillo {

class SceneObject;
class World;

// A field whose value could not be read back (a number that is no longer finite) is written
// as null and listed in `faults` (file left empty) when given.
Json writeObject(World& world, const SceneObject& object, std::vector<ContentFault>* faults = nullptr);
// The scene document of every non-persistent root (persistent ones belong to no scene).
Json writeScene(World& world);

}  // namespace quillo
