/*
 * Turns a pan on one link into a move of the whole rope, and switches the link's highlight on and
 * off. onStart subscribes to the link's PanGesture if it has one; a change goes through panReading
 * and classifyLinkDrag, and a result other than Ignored is passed to the parent rope's
 * OnMoveForward or OnMoveBackward, which announces it.
 */
#include "rope/rope_segment.h"

#include <cmath>

#include "core/log.h"
#include "core/scene_object.h"
#include "platform/input/gestures.h"
#include "platform/render/sprite_renderer.h"
#include "rope/rope.h"

namespace quillo {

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
    float rotation = transform().rotation();
    auto drag = static_cast<LinkDrag>(panReading.command(*pan, [rotation](Vec3 movement, float deadZone) {
        // The link's own threshold is the double 0.05; the slow-swipe one is a multiple.
        double zone = deadZone == kLinkPanDeadZone ? 0.05 : static_cast<double>(deadZone);
        return static_cast<int>(classifyLinkDrag(movement, rotation, zone));
    }));
    // Tested before the owner lookup, so a small or sideways drag on a stray link logs no error.
    if (drag == LinkDrag::Ignored) return;
    Rope* owner = rope();
    if (!owner) {
        log().error("Link '" + sceneObject().path() + "' was dragged but is not a child of a rope");
        return;
    }
    if (drag == LinkDrag::Forward) owner->OnMoveForward();
    else owner->OnMoveBackward();
}

LinkDrag classifyLinkDrag(Vec3 movement, float linkRotation, double deadZone) {
    // 0.05f is slightly above the double 0.05, so a movement of exactly 0.05f counts as a drag.
    if (!(static_cast<double>(movement.length()) > deadZone)) return LinkDrag::Ignored;
    Vec2 up = rotated({0, 1}, linkRotation);
    double dx = movement.x, dy = movement.y;
    // The angle between the two directions, independent of their lengths.
    double cross = dx * up.y - dy * up.x;
    double dot = dx * up.x + dy * up.y;
    // The fabs drops the side. For an upright link, up is (0, 1): a movement of (0.1, 0.2) has
    // cross 0.1 and dot 0.2, about 27 degrees, so Forward; (0.2, 0.1) gives about 63 and is
    // ignored.
    double degrees = std::atan2(std::fabs(cross), dot) * 180.0 / 3.14159265358979323846;
    if (degrees > 45 && degrees < 135) return LinkDrag::Ignored;
    return degrees < 45 ? LinkDrag::Forward : LinkDrag::Backward;
}

}  // namespace quillo
