// How near a touch lies to what the player sees of a collider: its shape's box and the
// sprites drawn by its object and by those children that are not hit areas of their own.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/scene_object.h"
#include "core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"

namespace quillo {

namespace {

using Quad = std::array<Vec2, 4>;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float length2 = ab.x * ab.x + ab.y * ab.y;
    float t = length2 > 0 ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / length2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).length();
}

// 0 inside the convex quad (either winding), else the distance to its outline.
float distanceToQuad(Vec2 p, const Quad& q) {
    bool anyLeft = false, anyRight = false;
    for (size_t i = 0; i < 4; ++i) {
        float side = cross(q[(i + 1) % 4] - q[i], p - q[i]);
        anyLeft |= side > 0;
        anyRight |= side < 0;
    }
    if (!(anyLeft && anyRight)) return 0;
    float best = distanceToSegment(p, q[3], q[0]);
    for (size_t i = 0; i < 3; ++i) best = std::min(best, distanceToSegment(p, q[i], q[i + 1]));
    return best;
}

// Sprites of the object and of its children, leaving out the children that carry a collider:
// those are hit areas of their own (a wheel, another link).
void nearestSprite(const SceneObject& object, bool root, Vec2 p, float& best) {
    if (!root && object.getComponent<Collider2D>()) return;
    for (auto* sprite : object.getComponents<SpriteRenderer>())
        if (sprite->isActiveAndEnabled()) best = std::min(best, distanceToQuad(p, sprite->quad().corners));
    for (auto* child : object.transform().children())
        if (child->activeInHierarchy()) nearestSprite(*child, false, p, best);
}

}  // namespace

std::optional<TouchReach> Collider2D::touchReach(Vec2 screen) const {
    if (!isActiveAndEnabled()) return std::nullopt;
    Camera* camera = Camera::showing(world(), sceneObject().layer());
    if (!camera) return std::nullopt;
    const Screen* shown = world().services().find<Screen>();
    const Screen size = shown ? *shown : Screen{};
    PixelRect vp = camera->viewportPixels(size);
    if (screen.x < vp.x || screen.y < vp.y || screen.x > vp.x + vp.w || screen.y > vp.y + vp.h) return std::nullopt;
    float unitsPerPixel = camera->worldUnitsPerPixel(size);
    if (!(unitsPerPixel > 0)) return std::nullopt;
    Vec2 p = camera->screenToWorld(screen, size);

    ShapeBox box = localBox();
    Quad shape{transform().transformPoint(box.min + offset), transform().transformPoint(Vec2{box.max.x, box.min.y} + offset),
               transform().transformPoint(box.max + offset), transform().transformPoint(Vec2{box.min.x, box.max.y} + offset)};
    bool onShape = overlapPoint(p);
    float picture = std::numeric_limits<float>::infinity();
    nearestSprite(sceneObject(), true, p, picture);
    // A zone larger than its picture (a belt's trigger over the belt) takes touches on it, but
    // a neighbour drawn right under the finger comes first.
    float distance = std::isfinite(picture) ? picture : onShape ? 0.0f : distanceToQuad(p, shape);
    float narrowest = std::min((shape[1] - shape[0]).length(), (shape[3] - shape[0]).length());
    return TouchReach{distance / unitsPerPixel, onShape, narrowest / unitsPerPixel};
}

}  // namespace quillo
