#include "rope/rope_segment.h"

#include <cmath>

#include "core/scene_object.h"
#include "platform/input/gestures.h"
#include "platform/render/sprite_renderer.h"
#include "rope/rope.h"

namespace quillo {

namespace {
constexpr double kPanDeadZone = 0.05;  // world units per update
}

Rope* RopeSegment::rope() const {
    SceneObject* parent = transform().parent();
    return parent ? parent->getComponent<Rope>() : nullptr;
}

void RopeSegment::Select() {
    if (SpriteRenderer* s = Selection.get()) s->setEnabled(true);
}

void RopeSegment::Deselect() {
    if (SpriteRenderer* s = Selection.get()) s->setEnabled(false);
}

void RopeSegment::onStart() {
    if (auto* pan = sceneObject().getComponent<PanGesture>())
        pan->stateChanged.subscribe(*this, [this](const GestureStateChange& c) { RopeSegment_PanStateChanged(c); });
}

void RopeSegment::RopeSegment_PanStateChanged(const GestureStateChange& change) {
    auto* pan = dynamic_cast<PanGesture*>(&change.gesture);
    if (!pan) return;
    LinkDrag drag = classifyLinkDrag(pan->worldDelta(), transform().rotation());
    if (drag == LinkDrag::Ignored) return;
    Rope* owner = rope();
    if (!owner) {
        log().error("Link '" + sceneObject().path() + "' was dragged but is not a child of a rope");
        return;
    }
    if (drag == LinkDrag::Forward) owner->OnMoveForward();
    else owner->OnMoveBackward();
}

LinkDrag classifyLinkDrag(Vec3 movement, float linkRotation) {
    if (!(static_cast<double>(movement.length()) > kPanDeadZone)) return LinkDrag::Ignored;
    Vec2 up = rotated({0, 1}, linkRotation);
    double dx = movement.x, dy = movement.y;
    // The angle between the two directions, independent of their lengths.
    double cross = dx * up.y - dy * up.x;
    double dot = dx * up.x + dy * up.y;
    double degrees = std::atan2(std::fabs(cross), dot) * 180.0 / 3.14159265358979323846;
    if (degrees > 45 && degrees < 135) return LinkDrag::Ignored;
    return degrees < 45 ? LinkDrag::Forward : LinkDrag::Backward;
}

}  // namespace quillo
