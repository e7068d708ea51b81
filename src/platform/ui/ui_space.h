// Where a UI node sits relative to its UI root, and how root space (virtual pixels, origin at
// the screen centre, y up) maps to screen pixels (origin top-left, y down).
#pragma once

#include "core/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/screen.h"

namespace quillo {

class SceneObject;
class World;

// A node's local space seen from an ancestor: no skew, so origin, rotation and scale suffice.
struct UiFrame {
    Vec2 origin;
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};

    Vec2 apply(Vec2 local) const { return origin + rotated({local.x * scale.x, local.y * scale.y}, rotation); }
    Vec2 unapply(Vec2 outer) const;
};

// The frame of `node` in the space of `ancestor` (which is excluded: its own transform is
// not applied). A null ancestor means world space.
UiFrame frameRelativeTo(const SceneObject& node, const SceneObject* ancestor);
// The frame of `node` given the frame of its parent: a walk down the tree composes these
// instead of climbing to the ancestor for every node.
UiFrame childFrame(const UiFrame& parent, const SceneObject& node);

// An axis-aligned box in some local space.
struct LocalBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    Vec2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    bool contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    LocalBox united(const LocalBox& o) const;
};

// The box's bounds after mapping its corners through a frame.
LocalBox boundsThrough(const LocalBox& box, const UiFrame& frame);

// The overlap of two rectangles (empty, at the nearer corner, when they do not meet).
PixelRect intersect(const PixelRect& a, const PixelRect& b);
inline bool pixelRectContains(const PixelRect& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

// The screen the world is shown on; the default portrait size when no service is given.
Screen screenOf(World& world);

}  // namespace quillo
