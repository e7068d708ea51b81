/*
 * Switches an animator on for one window of accumulated frame time, and can hide a sprite around
 * it. onStart puts everything into the stopped state; onFrame then adds each frame's time and
 * compares the total with both limits.
 */
#include "mechanisms/timed_anim_controller.h"

#include "core/scene_object.h"
#include "core/world.h"

namespace quillo {

void AnimController::onStart() {
    if (!anim) anim = sceneObject().getComponent<Animator>();
    if (Animator* a = anim.get()) a->setEnabled(false);
    // The field is initialised to Running, and onFrame opens the window only from Stopped, so
    // without this line the animator would stay off.
    State = AnimationState::Stopped;
    if (HideTheObjectInStart) {
        if (!renderer) renderer = sceneObject().getComponent<SpriteRenderer>();
        setSpriteShown(false);
    }
}

void AnimController::setSpriteShown(bool shown) {
    if (SpriteRenderer* r = renderer.get()) r->setEnabled(shown);
}

void AnimController::onFrame() {
    runningTime += world().deltaTime();
    // The window is [start, stop); runningTime only grows, so it is entered at most once.
    if (State == AnimationState::Stopped && StartAnimationAt <= runningTime && runningTime < StopAnimationAt) {
        if (Animator* a = anim.get()) a->setEnabled(true);
        State = AnimationState::Running;
        if (HideTheObjectInStart) setSpriteShown(true);
    }
    if (State == AnimationState::Running && runningTime >= StopAnimationAt) {
        if (Animator* a = anim.get()) a->setEnabled(false);
        State = AnimationState::Stopped;
        if (HideTheObjectafterAnim) setSpriteShown(false);
    }
}

}  // namespace quillo
