/*
 * Turns a polygon outline into convex pieces that Box2D accepts. convexParts() first drops points
 * that lie too close together, rejects outlines without area or with crossing edges, and makes the
 * rest counter-clockwise, which the later corner tests depend on. A small convex outline is
 * returned whole; anything else is cut into triangles. The tests build on one cross product,
 * positive for a left turn.
 */
#include "platform/physics/polygon_parts.h"

#include <algorithm>
#include <cmath>

namespace quillo {

namespace {

constexpr float kMinEdge = 0.006f;   // above Box2D's welding distance (half its linear slop)
constexpr float kMinArea = 1e-5f;
constexpr size_t kMaxVertices = 8;   // b2_maxPolygonVertices

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// True only for a real crossing, where each segment's ends lie strictly on opposite sides of the
// other. Segments that just touch, or lie on one line, do not count.
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// Expects counter-clockwise order. Straight corners, with a cross product of 0, are allowed.
bool isConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    return true;
}

bool usable(const std::vector<Vec2>& part) {
    if (part.size() < 3 || std::fabs(signedArea(part)) < kMinArea) return false;
    for (size_t i = 0; i < part.size(); ++i)
        if ((part[(i + 1) % part.size()] - part[i]).length() < kMinEdge) return false;
    return true;
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

// Shoelace formula: positive for counter-clockwise, negative for clockwise. The unit square (0,0),
// (1,0), (1,1), (0,1) sums to 2 and gives 1.
float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// Counts the edges crossed by a ray going right from p; an odd number means inside. The first half
// of the test also skips horizontal edges, which would divide by zero.
bool pointInPolygon(Vec2 p, const std::vector<Vec2>& poly) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vec2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

std::vector<std::vector<Vec2>> convexParts(const std::vector<Vec2>& outline, std::string& error) {
    std::vector<Vec2> p;
    for (Vec2 v : outline)
        if (p.empty() || (v - p.back()).length() >= kMinEdge) p.push_back(v);
    while (p.size() > 1 && (p.front() - p.back()).length() < kMinEdge) p.pop_back();
    if (p.size() < 3) {
        error = "a polygon needs at least three distinct points";
        return {};
    }
    float area = signedArea(p);
    if (std::fabs(area) < kMinArea) {
        error = "the polygon has no area";
        return {};
    }
    if (area < 0) std::reverse(p.begin(), p.end());
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 2; j < p.size(); ++j) {
            // The first and last edges are neighbours and share a point.
            if (i == 0 && j == p.size() - 1) continue;
            if (segmentsCross(p[i], p[i + 1], p[j], p[(j + 1) % p.size()])) {
                error = "the polygon's outline crosses itself";
                return {};
            }
        }
    // Turns alone would also accept a star that winds round twice, so this relies on the crossing
    // test above.
    if (isConvex(p) && p.size() <= kMaxVertices) return {p};

    // Ear clipping: every convex corner whose triangle holds no other point is cut off.
    std::vector<std::vector<Vec2>> parts;
    std::vector<Vec2> rest = p;
    while (rest.size() > 3) {
        bool cut = false;
        for (size_t i = 0; i < rest.size() && !cut; ++i) {
            Vec2 a = rest[(i + rest.size() - 1) % rest.size()], b = rest[i], c = rest[(i + 1) % rest.size()];
            // Reflex corners are no ears, and straight ones would give a triangle without area.
            if (cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (Vec2 q : rest)
                if (!(q == a) && !(q == b) && !(q == c) && insideTriangle(q, a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            // A run that completes yields two triangles fewer than there are points: an L shape
            // with 6 points gives 4.
            parts.push_back({a, b, c});
            rest.erase(rest.begin() + static_cast<long>(i));
            cut = true;
        }
        if (!cut) break;  // only collinear corners left
    }
    if (rest.size() == 3) parts.push_back(rest);
    // Slivers are dropped, which can leave a tiny gap but keeps degenerate shapes from Box2D.
    std::erase_if(parts, [](const std::vector<Vec2>& part) { return !usable(part); });
    if (parts.empty()) {
        error = "the polygon is too thin to build";
        return {};
    }
    return parts;
}

}  // namespace quillo
