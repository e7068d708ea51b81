// Keeps an animator switched off until `StartAnimationAt` seconds of game time after the
// scene start, runs it until `StopAnimationAt`, and can hide the object's sprite before and
// after that window.
#pragma once

#include <cstdint>

#include "core/behaviour.h"
#include "core/ref.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace quillo {

class AnimController : public Behaviour {
public:
    enum class AnimationState : std::int32_t { Running = 0, Stopped = 1 };

    float StartAnimationAt = 0;          // game seconds after the scene starts at which the animator is switched on
    float StopAnimationAt = 1000;        // game seconds after the scene starts at which it is switched off
    bool HideTheObjectInStart = false;   // the sprite is hidden until the animation starts
    bool HideTheObjectafterAnim = false;  // the sprite is hidden once the animation stops
    Ref<SpriteRenderer> renderer;        // the sprite shown and hidden; none: its own, taken at the start when hiding
    Ref<Animator> anim;                  // the animator switched on and off; none: its own, taken at the start

    void onStart() override;
    void onFrame() override;

    AnimationState state() const { return State; }
    float elapsed() const { return runningTime; }

private:
    void setSpriteShown(bool shown);

    float runningTime = 0;  // game seconds since the scene started
    AnimationState State = AnimationState::Running;
};

}  // namespace quillo
