// How a mechanism says that its content lacks something it needs (a belt, a joint, a
// gesture, a body): one error line naming the behaviour and its object; the caller then
// stays idle instead of failing later.
#pragma once

#include <string_view>

namespace quillo {

class Behaviour;
class SceneObject;
class RigidBody2D;

void reportMissing(const Behaviour& who, std::string_view what);

// The body that moves an object: its own, else the nearest parent's (as colliders find theirs).
RigidBody2D* movingBodyOf(const SceneObject& object);

}  // namespace quillo
