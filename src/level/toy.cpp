/*
 * Finds the toy's controller and animator at start, then feeds the body's speed to the animator
 * each frame.
 */
#include "level/toy.h"

#include <cmath>

#include "core/scene_object.h"
#include "core/world.h"
#include "level/level_manager.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"

namespace quillo {

void Toy::onStart() {
    if (!levelManager) levelManager = world().findFirst<LevelManager>();
    anim = sceneObject().getComponent<Animator>();
}

void Toy::onFrame() {
    Animator* animator = anim.get();
    RigidBody2D* body = sceneObject().getComponent<RigidBody2D>();
    if (!animator || !body) return;
    Vec2 v = body->velocity();
    // The length of the velocity, so direction is lost: (3, -4) gives 5.
    animator->SetFloat("Speed", std::hypot(v.x, v.y));
}

}  // namespace quillo
