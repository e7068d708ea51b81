/*
 * Sets the horizontal velocity of the bodies touching a belt and keeps the belt's animators in
 * step with it. Trigger events maintain the list of bodies whether or not the belt runs, and the
 * frame step pushes them only while sweep is set. Pans, taps and presses end in Move or Stop, the
 * two methods that switch sweep together with the animators.
 */
#include "mechanisms/auto_seer_controller.h"

#include <algorithm>

#include "core/scene_object.h"
#include "platform/input/gestures.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"

namespace quillo {

void AutoSeerController::onStart() {
    auto stopOn = [this](Gesture* g) {
        if (g) g->stateChanged.subscribe(*this, [this](const GestureStateChange& c) { onStopGesture(c); });
    };
    // Each gesture is optional: a belt without one cannot be commanded that way, and nothing is
    // reported.
    stopOn(sceneObject().getComponent<TapGesture>());
    if (auto* pan = sceneObject().getComponent<PanGesture>())
        pan->panned.subscribe(*this, [this](const PanEvent& e) { onPan(e); });
    stopOn(sceneObject().getComponent<PressGesture>());

    animators.clear();
    collectAnimators(sceneObject());
    // A Speed of 2 gives 2.76. This is worked out only here, so a later change of Speed alters the
    // carried bodies but not the playback.
    AnimationSpeed = Speed * kAnimationPerSpeed;

    // Move and Stop act on the animators and the speed prepared above, so this comes last.
    switch (Status) {
        case AutoSeerStartState::Steady: Stop(); break;
        case AutoSeerStartState::Forward: Direction = -1; Move(); break;
        case AutoSeerStartState::Backward: Direction = 1; Move(); break;
    }
}

void AutoSeerController::collectAnimators(const SceneObject& object) {
    for (auto* a : object.getComponents<Animator>()) animators.emplace_back(a);
    // An inactive child is skipped together with everything below it.
    for (auto* child : object.transform().children())
        if (child->activeSelf()) collectAnimators(*child);
}

// Keeps the last Direction, so toggling after a stop resumes the same way.
void AutoSeerController::Move() {
    sweep = true;
    for (auto& a : animators) {
        if (!a) continue;
        a->resume();
        a->speed = AnimationSpeed;
        a->SetFloat("Direction", Direction);
    }
}

void AutoSeerController::MoveForward() {
    Direction = -1;
    Status = AutoSeerStartState::Forward;
    Move();
}

void AutoSeerController::MoveBackward() {
    Direction = 1;
    Status = AutoSeerStartState::Backward;
    Move();
}

void AutoSeerController::Stop() {
    sweep = false;
    Status = AutoSeerStartState::Steady;
    for (auto& a : animators)
        if (a) a->freeze();
}

void AutoSeerController::ToggleSweepState() {
    if (sweep) Stop();
    else Move();
}

void AutoSeerController::UpdateSweepStateReversed(bool newStateReversed) {
    if (newStateReversed) Stop();
    else Move();
}

void AutoSeerController::onPan(const PanEvent& e) {
    int direction = panReading.command(e, sidewaysCommand);
    if (direction > 0) MoveForward();
    else if (direction < 0) MoveBackward();
}

void AutoSeerController::onStopGesture(const GestureStateChange& c) {
    if (c.state == GestureState::Recognized) Stop();
}

void AutoSeerController::onFrame() {
    // Bodies destroyed while listed left without a notice.
    std::erase_if(contactObjects, [](const Ref<RigidBody2D>& b) { return !b; });
    // Dead references are dropped before this test, even at rest, because the loop below uses each
    // body unchecked.
    if (!sweep) return;
    // With Speed 2, Direction -1 gives +2.
    float vx = -(Speed * Direction);
    for (auto& body : contactObjects) body->setVelocity({vx, body->velocity().y});
}

void AutoSeerController::onTriggerEnter(Component& otherCollider) {
    auto* collider = dynamic_cast<Collider2D*>(&otherCollider);
    // A trigger of another object touching one of this belt's solid colliders is not a load.
    if (!collider || collider->isTrigger()) return;
    if (auto* body = collider->attachedRigidbody()) contactObjects.emplace_back(body);
}

void AutoSeerController::onTriggerExit(Component& otherCollider) {
    auto* collider = dynamic_cast<Collider2D*>(&otherCollider);
    if (!collider || collider->isTrigger()) return;
    RigidBody2D* body = collider->attachedRigidbody();
    if (!body) return;
    // Removes one entry only: a body with two colliders in the zone was listed twice and is
    // carried until both have left.
    auto it = std::find_if(contactObjects.begin(), contactObjects.end(),
                           [body](const Ref<RigidBody2D>& b) { return b.get() == body; });
    if (it != contactObjects.end()) contactObjects.erase(it);
}

}  // namespace quillo
