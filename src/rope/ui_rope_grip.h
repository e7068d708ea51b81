// A hand-hold on a menu rope's link or on what hangs from the ropes (a sign): while a finger
// holds it the ropes show their highlights, each link at its graded opacity, and a drag pulls
// the held body after the finger with a soft, capped spring, so the chain swings, and settles
// again by itself once let go. All of it in physics steps: at time scale 0 nothing moves.
#pragma once

#include <vector>

#include "core/behaviour.h"
#include "core/math.h"
#include "core/ref.h"
#include "platform/ui/pointer_listener.h"

namespace quillo {

class RigidBody2D;
class UIRope;

class UIRopeGrip : public Behaviour, public UiPointerListener {
public:
    // Highlighted while held; empty: the menu rope whose link this object is.
    std::vector<Ref<UIRope>> Ropes;
    float pullFrequency = 4;     // Hz: how briskly the held body follows the finger
    float pullDamping = 0.9f;    // share of critical damping of that spring
    float maxPullAcceleration = 40;  // world units per s²: the pull never exceeds this (about 4 g)

    bool held() const { return held_; }
    // The world point the held body is pulled towards (its position when the press began,
    // moved by the finger since).
    Vec2 pullTarget() const { return target_; }

    void checkContent(std::vector<FieldFault>& faults) const override;
    void onStart() override;
    void onDisable() override;
    void onPhysicsStep() override;
    void onUiPress(bool pressed) override;
    void onUiDrag(Vec2 screenDelta) override;

    // The acceleration of a spring-damper towards `offset` (target minus position) at
    // velocity `velocity`, its length capped at `cap`.
    static Vec2 pullAcceleration(Vec2 offset, Vec2 velocity, float frequency, float damping, float cap);

private:
    std::vector<UIRope*> ropes() const;
    void highlight(bool on);
    RigidBody2D* body() const;

    bool held_ = false;
    Vec2 target_;
};

}  // namespace quillo
