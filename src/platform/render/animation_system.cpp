/*
 * Steps each animator in the world with the frame's delta time, leaving out disabled ones and
 * objects awaiting destruction.
 */
#include "platform/render/animation_system.h"

#include "core/scene_object.h"
#include "platform/render/animator.h"

namespace quillo {

void AnimationSystem::renderFrame(World& world) {
    float dt = world.deltaTime();
    world.forEach<Animator>([dt](Animator& animator) {
        if (animator.enabled() && !animator.sceneObject().destroyPending()) animator.advance(dt);
    });
}

}  // namespace quillo
