// Conversions between our vectors and degrees and Box2D's vectors and radians, and the
// collider a fixture belongs to.
#pragma once

#include <box2d/box2d.h>

#include "core/math.h"

namespace quillo {

class Collider2D;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
inline Collider2D* colliderOf(b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(f->GetUserData().pointer) : nullptr;
}

}  // namespace quillo
