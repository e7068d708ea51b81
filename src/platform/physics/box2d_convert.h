// Conversions between our vectors and degrees and Box2D's vectors and radians, and the
// collider a fixture belongs to.
#pragma once

#include <box2d/box2d.h>

#include "core/math.h"
#include "core/world_limits.h"

namespace quillo {

class Collider2D;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
// A pose Box2D can take. Loading refuses content beyond it; code that moves an object there
// later leaves its body where it was.
inline bool fitsBox2D(Vec2 position, float degrees) {
    return withinLimit(position.x, kMaxCoordinate) && withinLimit(position.y, kMaxCoordinate) &&
           withinLimit(degrees, kMaxDegrees);
}
inline Collider2D* colliderOf(b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(f->GetUserData().pointer) : nullptr;
}

}  // namespace quillo
