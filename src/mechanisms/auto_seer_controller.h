// The velocity belt: while it runs, every body in its trigger zone gets the belt's horizontal
// speed each frame, its vertical motion left to physics. A sideways pan runs it; a tap or a
// touch stops it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/behaviour.h"
#include "core/ref.h"
#include "platform/input/pan_reading.h"

namespace quillo {

class Animator;
class RigidBody2D;
struct GestureStateChange;
struct PanEvent;

class AutoSeerController : public Behaviour {
public:
    enum class AutoSeerStartState : int32_t { Steady = 0, Forward = 1, Backward = 2 };

    static constexpr float kPanThreshold = 0.05f;      // world units in x per 60 fps frame
    static constexpr float kAnimationPerSpeed = 1.38f;  // playback speed per unit of belt speed

    float Speed = 1;      // horizontal speed given to every carried body, world units per second
    float Direction = 1;  // -1 carries toward +x, +1 toward -x
    AutoSeerStartState Status = AutoSeerStartState::Steady;  // state taken at the start; then the last run asked for

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Component& otherCollider) override;
    void onTriggerExit(Component& otherCollider) override;

    void Move();
    void MoveForward();
    void MoveBackward();
    void Stop();
    void ToggleSweepState();
    void UpdateSweepStateReversed(bool newStateReversed);

    bool sweeping() const { return sweep; }
    float animationSpeed() const { return AnimationSpeed; }
    const std::vector<Ref<RigidBody2D>>& carried() const { return contactObjects; }
    const std::vector<Ref<Animator>>& belts() const { return animators; }

private:
    void onPan(const PanEvent& e);
    void onStopGesture(const GestureStateChange& c);
    void collectAnimators(const class SceneObject& object);

    float AnimationSpeed = 1.38f;  // playback speed of the animators while running; Speed times kAnimationPerSpeed at the start
    std::vector<Ref<Animator>> animators;  // on this object and its active children
    std::vector<Ref<RigidBody2D>> contactObjects;  // bodies in the zone, in order of entry, one per entering collider
    bool sweep = false;  // running and carrying
    PanReading panReading{kPanThreshold};
};

}  // namespace quillo
