/*
 * Composes position, rotation and scale down a chain of parents and maps points and boxes through
 * the result. Each child's pose is applied inside its parent's frame, starting from the ancestor.
 */
#include "platform/ui/ui_space.h"

#include <algorithm>

#include "core/scene_object.h"
#include "core/world.h"

namespace quillo {

// Undoes apply in reverse: origin, rotation, then scale. An axis with scale 0 has no inverse and
// yields 0.
Vec2 UiFrame::unapply(Vec2 outer) const {
    Vec2 r = rotated(outer - origin, -rotation);
    return {scale.x != 0 ? r.x / scale.x : 0, scale.y != 0 ? r.y / scale.y : 0};
}

UiFrame frameRelativeTo(const SceneObject& node, const SceneObject* ancestor) {
    if (&node == ancestor) return {};
    UiFrame outer;
    if (SceneObject* parent = node.transform().parent(); parent && parent != ancestor)
        outer = frameRelativeTo(*parent, ancestor);
    return childFrame(outer, node);
}

UiFrame childFrame(const UiFrame& outer, const SceneObject& node) {
    const Transform& t = node.transform();
    Vec3 s = t.localScale();
    UiFrame f;
    f.origin = outer.apply(t.localPosition().xy());
    f.rotation = outer.rotation + t.localRotation();
    f.scale = {outer.scale.x * s.x, outer.scale.y * s.y};
    return f;
}

LocalBox LocalBox::united(const LocalBox& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

LocalBox boundsThrough(const LocalBox& box, const UiFrame& frame) {
    Vec2 corners[4] = {frame.apply({box.x0, box.y0}), frame.apply({box.x1, box.y0}), frame.apply({box.x0, box.y1}),
                       frame.apply({box.x1, box.y1})};
    // Starts from a real corner, because uniting with a default box would pull the origin into the
    // bounds.
    LocalBox out{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (Vec2 c : corners) out = out.united({c.x, c.y, c.x, c.y});
    return out;
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Spans of 0 to 10 and 20 to 30 give x 20 with size 0, so the size does not go negative.
    if (x1 < x0 || y1 < y0) return PixelRect{x0, y0, 0, 0};
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

Screen screenOf(World& world) {
    if (const Screen* s = world.services().find<Screen>()) return *s;
    return Screen{};
}

}  // namespace quillo
