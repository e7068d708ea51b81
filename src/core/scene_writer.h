// Writes live objects back as a scene document through the type registry: every stored
// field of every component, children nested, in object order. The authoring tool writes
// built scenes with it; the output is deterministic.
#pragma once

#include <vector>

#include "core/json.h"

namespace quillo {

class SceneObject;
class World;

Json writeObject(World& world, const SceneObject& object);
// The scene document of every non-persistent root (persistent ones belong to no scene).
Json writeScene(World& world);

}  // namespace quillo
