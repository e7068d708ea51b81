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

    float StartAnimationAt = 0;
    float StopAnimationAt = 1000;
    bool HideTheObjectInStart = false;
    bool HideTheObjectafterAnim = false;
    Ref<SpriteRenderer> renderer;
    Ref<Animator> anim;

    void onStart() override;
    void onFrame() override;

    AnimationState state() const { return State; }
    float elapsed() const { return runningTime; }

private:
    void setSpriteShown(bool shown);

    float runningTime = 0;
    AnimationState State = AnimationState::Running;
};

}  // namespace quillo
