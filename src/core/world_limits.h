// How far content may place, turn and scale things. Box2D works in floats and stops the
// game on values it cannot take; a level spans a few hundred units, so these leave room.
#pragma once

#include <cmath>

namespace quillo {

inline constexpr float kMaxCoordinate = 1e6f;  // world units, local and world
inline constexpr float kMaxDegrees = 1e6f;
inline constexpr float kMaxScale = 1e4f;
inline constexpr float kMaxSize = 1e5f;  // a collider's size, radius, offset or point
inline constexpr int kMaxObjectDepth = 64;  // parents above an object

// False for NaN and infinities too.
inline bool withinLimit(float value, float limit) { return std::fabs(value) <= limit; }

}  // namespace quillo
