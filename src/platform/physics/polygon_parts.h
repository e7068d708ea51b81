// Splits a simple polygon outline into convex parts small enough for Box2D (at most 8
// vertices each), and the plain geometric tests the colliders need.
#pragma once

#include <string>
#include <vector>

#include "core/math.h"

namespace quillo {

// Convex parts, each counter-clockwise. Fills `error` (and returns nothing) for outlines
// with fewer than three distinct points, no area, or edges that cross.
std::vector<std::vector<Vec2>> convexParts(const std::vector<Vec2>& outline, std::string& error);

float signedArea(const std::vector<Vec2>& polygon);
bool pointInPolygon(Vec2 p, const std::vector<Vec2>& polygon);

}  // namespace quillo
