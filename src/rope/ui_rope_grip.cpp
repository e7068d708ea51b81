/*
 * Turns a press and drag on a menu object into a spring force on its body and a highlight on its
 * ropes. A press starts the hold and puts the target on the body, drags shift that target, and
 * physics steps pull the body towards it until release or disabling ends the hold. Ropes can be
 * shared, so a grip letting go leaves a rope lit while another held grip lists it.
 */
#include "rope/ui_rope_grip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/scene_object.h"
#include "core/world.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_space.h"
#include "rope/ui_rope.h"

namespace quillo {

// With omega = 2π·frequency, the spring gives omega²·offset and the damper takes off
// 2·damping·omega·velocity. At 4 Hz omega² is about 632, so a resting body 0.1 units away asks for
// about 63, which a cap of 40 scales down to 40 in the same direction.
Vec2 UIRopeGrip::pullAcceleration(Vec2 offset, Vec2 velocity, float frequency, float damping, float cap) {
    const float omega = 2 * std::numbers::pi_v<float> * std::max(frequency, 0.0f);
    Vec2 a = offset * (omega * omega) - velocity * (2 * damping * omega);
    float length = a.length();
    if (length > cap && length > 0) a = a * (std::max(cap, 0.0f) / length);
    return a;
}

RigidBody2D* UIRopeGrip::body() const { return sceneObject().getComponent<RigidBody2D>(); }

std::vector<UIRope*> UIRopeGrip::ropes() const {
    std::vector<UIRope*> out;
    for (auto& r : Ropes)
        if (UIRope* rope = r.get()) out.push_back(rope);
    // The object's own link counts only when the list is empty, not when its entries resolve to
    // null.
    if (Ropes.empty())
        if (auto* link = sceneObject().getComponent<UIRopeSegment>())
            if (UIRope* rope = link->rope()) out.push_back(rope);
    return out;
}

void UIRopeGrip::checkContent(std::vector<FieldFault>& faults) const {
    if (!(pullFrequency > 0)) faults.push_back({"pullFrequency", "must be above 0"});
    if (!(pullDamping >= 0)) faults.push_back({"pullDamping", "must not be negative"});
    if (!(maxPullAcceleration > 0)) faults.push_back({"maxPullAcceleration", "must be above 0"});
}

void UIRopeGrip::onStart() {
    if (!body())
        log().error("UIRopeGrip on '" + sceneObject().path() + "' has no RigidBody2D: it highlights but pulls nothing");
    if (ropes().empty())
        log().error("UIRopeGrip on '" + sceneObject().path() + "' has no rope to highlight (set Ropes, or put it on a menu rope's link)");
}

void UIRopeGrip::highlight(bool on) {
    for (UIRope* rope : ropes()) {
        if (on) {
            rope->Select();
            continue;
        }
        // Another finger may still hold this rope (one on the chain, one on the sign).
        bool stillHeld = false;
        world().forEach<UIRopeGrip>([&](UIRopeGrip& other) {
            if (&other == this || !other.held_) return;
            for (UIRope* r : other.ropes()) stillHeld = stillHeld || r == rope;
        });
        if (!stillHeld) rope->Deselect();
    }
}

void UIRopeGrip::onUiPress(bool pressed) {
    // A repeated press must not reset the target in mid-drag.
    if (pressed == held_) return;
    held_ = pressed;
    if (RigidBody2D* b = body()) target_ = b->position();
    highlight(pressed);
}

void UIRopeGrip::onDisable() {
    if (!held_) return;
    held_ = false;
    highlight(false);
}

void UIRopeGrip::onUiDrag(Vec2 screenDelta) {
    if (!held_) return;
    UiRoot* root = UiRoot::of(sceneObject());
    if (!root) return;
    // Screen pixels (y down) to virtual pixels (y up), then through the root's own scale
    // (world units per virtual pixel) into the space the bodies move in.
    const float perVirtual = root->pixelsPerUnit(screenOf(world()));
    // At 2 screen pixels per virtual pixel and scale 0.01, dragging 10 pixels down moves the
    // target by -0.05.
    const Vec2 scale = root->transform().lossyScale();
    target_ = target_ + Vec2{screenDelta.x / perVirtual * scale.x, -screenDelta.y / perVirtual * scale.y};
}

void UIRopeGrip::onPhysicsStep() {
    if (!held_) return;
    RigidBody2D* b = body();
    if (!b || b->bodyType() != BodyType2D::Dynamic) return;
    Vec2 a = pullAcceleration(target_ - b->position(), b->velocity(), pullFrequency, pullDamping, maxPullAcceleration);
    // Multiplying by the mass makes light and heavy bodies follow alike.
    b->addForce(a * b->mass());
    b->wakeUp();
}

}  // namespace quillo
