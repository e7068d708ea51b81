/*
 * Turns each collider's settings into Box2D shapes and answers simple geometric questions in the
 * collider's own space. Each makeShapes appends to `out` and returns an empty string on success or
 * a readable reason on failure. Boxes and polygons share one path: an outline is shifted by the
 * offset, taken into the body's frame, split into convex parts and added part by part. Circles and
 * edges build their shapes directly.
 */
#include "platform/physics/collider_shapes.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/physics/box2d_convert.h"
#include "core/transform.h"
#include "platform/physics/polygon_parts.h"

namespace quillo {

namespace {

constexpr float kMinSize = 0.006f;  // below this Box2D would weld the corners together

void addPolygon(const std::vector<Vec2>& points, std::vector<std::unique_ptr<b2Shape>>& out) {
    std::vector<b2Vec2> v;
    for (Vec2 p : points) v.push_back(toB2(p));
    auto shape = std::make_unique<b2PolygonShape>();
    shape->Set(v.data(), static_cast<int32>(v.size()));
    out.push_back(std::move(shape));
}

// Splits an outline given in the collider's local space, taken into the body's frame.
std::string addOutline(const ShapeFrame& frame, const std::vector<Vec2>& local, Vec2 offset,
                       std::vector<std::unique_ptr<b2Shape>>& out) {
    std::vector<Vec2> inBody;
    for (Vec2 p : local) {
        inBody.push_back(frame.toBody(p + offset));
        if (!fitsBox2D(inBody.back(), 0)) return "the shape reaches too far (beyond " + std::to_string(kMaxCoordinate) + " units)";
    }
    std::string error;
    for (auto& part : convexParts(inBody, error)) addPolygon(part, out);
    return error;
}

}  // namespace

std::string BoxCollider2D::makeShapes(const ShapeFrame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const {
    Vec2 h = size / 2;
    Vec2 s = frame.collider.lossyScale();
    // The minimum applies to the scaled size, by magnitude, so mirrored scales and negative sizes
    // are measured too. A width of 0.01 at scale 0.5 gives 0.005, below 0.006, and is refused.
    if (std::fabs(size.x * s.x) < kMinSize || std::fabs(size.y * s.y) < kMinSize)
        return "the box is too small to build (size " + std::to_string(size.x) + " x " + std::to_string(size.y) + ")";
    // The corners are still unscaled and centred on zero: a size of 2 x 1 gives x from -1 to 1 and
    // y from -0.5 to 0.5. addOutline adds the offset and applies the frame.
    return addOutline(frame, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, offset, out);
}

bool BoxCollider2D::containsLocal(Vec2 p) const {
    return std::fabs(p.x) <= std::fabs(size.x) / 2 && std::fabs(p.y) <= std::fabs(size.y) / 2;
}

std::string CircleCollider2D::makeShapes(const ShapeFrame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const {
    float r = radius * frame.radiusScale();
    // Written as a negated comparison so that a NaN radius is refused as well; `radius < kMinSize`
    // would let it through.
    if (!(r >= kMinSize)) return "the circle's radius is too small to build (" + std::to_string(radius) + ")";
    if (!(r <= kMaxSize) || !fitsBox2D(frame.toBody(offset), 0)) return "the circle is too large to build";
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_p = toB2(frame.toBody(offset));
    shape->m_radius = r;
    out.push_back(std::move(shape));
    return "";
}

bool CircleCollider2D::containsLocal(Vec2 p) const { return p.length() <= radius; }

std::string PolygonCollider2D::makeShapes(const ShapeFrame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const {
    return addOutline(frame, points, offset, out);
}

bool PolygonCollider2D::containsLocal(Vec2 p) const { return points.size() >= 3 && pointInPolygon(p, points); }

std::string EdgeCollider2D::makeShapes(const ShapeFrame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const {
    if (points.size() < 2) return "an edge needs at least two points";
    // Each neighbouring pair makes one separate segment, so four points give up to three shapes.
    // The chain isn't closed: nothing joins the last point to the first.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vec2 a = frame.toBody(points[i] + offset), b = frame.toBody(points[i + 1] + offset);
        // Segments made before this one stay in `out`, so a caller must go by the returned text
        // and not by whether `out` holds shapes.
        if (!fitsBox2D(a, 0) || !fitsBox2D(b, 0)) return "the edge reaches too far";
        if ((b - a).length() < kMinSize) continue;  // a repeated point
        auto shape = std::make_unique<b2EdgeShape>();
        shape->SetTwoSided(toB2(a), toB2(b));
        out.push_back(std::move(shape));
    }
    // This test relies on the caller passing an empty `out`, as shapeFault does; shapes already in
    // it would hide that no segment was made.
    return out.empty() ? "the edge's points all coincide" : "";
}

bool EdgeCollider2D::containsLocal(Vec2) const { return false; }

namespace {
ShapeBox boxOfPoints(const std::vector<Vec2>& points) {
    if (points.empty()) return {};
    // Starting from the first point and not from zero keeps the origin out of the box: points (3,
    // 1) and (5, 2) give exactly those two corners.
    ShapeBox box{points.front(), points.front()};
    for (Vec2 p : points) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}
}  // namespace

// Taking magnitudes keeps min below max for a negative size: -2 x 1 still gives (-1, -0.5) to (1,
// 0.5). The offset is left out here, and touchReach adds it to the corners.
ShapeBox BoxCollider2D::localBox() const {
    Vec2 half{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
    return {Vec2{} - half, half};
}

ShapeBox CircleCollider2D::localBox() const { return {{-radius, -radius}, {radius, radius}}; }

ShapeBox PolygonCollider2D::localBox() const { return boxOfPoints(points); }

ShapeBox EdgeCollider2D::localBox() const { return boxOfPoints(points); }

}  // namespace quillo
