/*
 * Drives a rope through the velocity of its first link, and turns requests to move or stop into
 * announcements that a handler may veto. The On... methods build a payload, set Status, call the
 * event and act if Handled is still false; MoveForward, MoveBackward and Stop change the speed
 * directly and announce nothing. The player's share of speed lies on top of what SetSpeed gave,
 * and speedEqualizer remembers how to take it out again. Travel limits count from the first link's
 * position in onStart, so that must run before the physics steps.
 */
#include "rope/rope.h"

#include "audio/control_class.h"
#include "audio/sound_manager.h"
#include "core/scene_object.h"
#include "platform/audio/audio_source.h"
#include "platform/input/gestures.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "rope/chain_build.h"

namespace quillo {

float Rope::measureLinkHeight() const {
    SceneObject* reference = RopeSprite.get();
    SpriteRenderer* sprite = reference ? reference->getComponent<SpriteRenderer>() : nullptr;
    return sprite ? sprite->bounds().size().y : 0.0f;
}

void Rope::onCreate() { spriteHiehgt = measureLinkHeight(); }

void Rope::onStart() {
    if (interactable) {
        auto* press = sceneObject().getComponent<PressGesture>();
        auto* release = sceneObject().getComponent<ReleaseGesture>();
        if (!press || !release)
            log().error("Rope '" + sceneObject().path() + "' is interactable but lacks a " +
                        (press ? "ReleaseGesture" : "PressGesture") + "; the player cannot select it");
        if (press)
            press->stateChanged.subscribe(*this, [this](const GestureStateChange& c) { Rope_PressStateChanged(c); });
        if (release)
            release->stateChanged.subscribe(*this, [this](const GestureStateChange& c) { Rope_ReleaseStateChanged(c); });
        if (auto* tap = sceneObject().getComponent<TapGesture>())
            tap->stateChanged.subscribe(*this, [this](const GestureStateChange& c) { Rope_TapStateChanged(c); });
    }
    spriteHiehgt = measureLinkHeight();
    if (!Segments.empty() && Segments.front()) {
        startSegmentInitialPosition = Segments.front()->transform().position().xy();
    } else {
        log().error("Rope '" + sceneObject().path() + "' has no links; it stands still (build it with quillo bake)");
    }
}

void Rope::onPhysicsStep() {
    if (Segments.empty() || !Segments.front()) return;
    SceneObject& start = Segments.front()->sceneObject();
    const Vec2 S = startSegmentInitialPosition;
    auto P = [&start] { return start.transform().position(); };
    // Stop takes out the player's share on both axes, so passing a limit on one ends the whole
    // move. Status stays as it was, so announceMove ignores another request in the same direction
    // until the rope is stopped or reversed.
    if (speed.y > 0 && P().y > S.y + MaxYDisplacement) Stop();
    else if (speed.y < 0 && P().y < S.y + MinYDisplacement) Stop();
    if (speed.x > 0 && P().x > S.x + MaxXDisplacement) Stop();
    else if (speed.x < 0 && P().x < S.x + MinXDisplacement) Stop();
    // A step that would carry the start segment from inside its limits to beyond one lands
    // it on that limit and stops the player's move there.
    std::optional<float> landY = landingSpeed(speed.y, P().y, S.y + MinYDisplacement, S.y + MaxYDisplacement);
    std::optional<float> landX = landingSpeed(speed.x, P().x, S.x + MinXDisplacement, S.x + MaxXDisplacement);
    // The landing speeds were worked out before this Stop and still go to the body for one step;
    // the next step uses what is left in speed.
    if (landX || landY) Stop();
    Vec2 velocity{landX.value_or(speed.x), landY.value_or(speed.y)};
    if (auto* body = start.getComponent<RigidBody2D>()) body->setVelocity(velocity);
}

std::optional<float> Rope::landingSpeed(float v, float p, float low, float high) {
    // With v = 5, p = 9.95, high = 10 and a step of 0.02 s, next is 10.05, so the result is 0.05 /
    // 0.02 = 2.5, which ends the step at 10.
    float next = p + v * kPhysicsStep;
    if (v > 0 && p < high && next > high) return (high - p) / kPhysicsStep;
    if (v < 0 && p > low && next < low) return (low - p) / kPhysicsStep;
    return std::nullopt;
}

void Rope::Select() {
    for (auto& s : Segments)
        if (s) s->Select();
}

void Rope::Deselect() {
    for (auto& s : Segments)
        if (s) s->Deselect();
}

// Adding the equalizer removes the previous share, so moves replace one another instead of piling
// up. With velocities of 2 and -2 on an axis and 1 from SetSpeed, forward gives 3, backward then
// gives 3 - 2 - 2 = -1, and Stop gives -1 + 2 = 1.
void Rope::MoveForward() {
    speed += speedEqualizer + PositiveVelocity;
    speedEqualizer = Vec2{} - PositiveVelocity;
}

void Rope::MoveBackward() {
    speed += speedEqualizer + NegativeVelocity;
    speedEqualizer = Vec2{} - NegativeVelocity;
}

void Rope::Stop() {
    ControlClass::Raise_SFXStop();
    if (SoundManager* manager = SoundManager::instance(world())) manager->StopSoundEffect(audioSource(), _RopeSound);
    speed += speedEqualizer;
    speedEqualizer = {};
}

GamePlayActionEventArgs Rope::makePayload(const char* actionName) const {
    GamePlayActionEventArgs args;
    args.action->ActionName = actionName;
    args.action->ObjectName = sceneObject().name();
    args.action->Time = static_cast<float>(world().time());
    return args;
}

void Rope::announceMove(RopeStatus status, const char* actionName, RopeEvent& event) {
    // A repeat of the current direction ends here, with no event, speed change or sound.
    if (Status == status) return;
    GamePlayActionEventArgs args = makePayload(actionName);
    Status = status;
    // Handlers get a reference to this local payload, valid during the call; what they may keep is
    // the shared action.
    event.call(RopeAnnouncement{*this, args});
    if (args.Handled) return;
    if (status == RopeStatus::MovingForward) MoveForward();
    else MoveBackward();
    if (SoundManager* manager = SoundManager::instance(world())) manager->PlaySoundEffect(audioSource(), _RopeSound);
}

void Rope::OnMoveForward() { announceMove(RopeStatus::MovingForward, "MoveForward", MovingForward); }

void Rope::OnMoveBackward() { announceMove(RopeStatus::MovingBackward, "MoveBackward", MovingBackward); }

// Unlike a move, a stop is announced even when Status is Stationary already. Playback moves the
// rope without touching Status, so that value alone does not show that it stands still.
void Rope::OnStopping() {
    GamePlayActionEventArgs args = makePayload("Stop");
    Status = RopeStatus::Stationary;
    Stopping.call(RopeAnnouncement{*this, args});
    if (!args.Handled) Stop();
}

void Rope::Rope_PressStateChanged(const GestureStateChange& change) {
    if (change.state != GestureState::Recognized) return;
    Select();
    OnStopping();
}

void Rope::Rope_ReleaseStateChanged(const GestureStateChange& change) {
    if (change.state == GestureState::Recognized) Deselect();
}

void Rope::Rope_TapStateChanged(const GestureStateChange& change) {
    if (change.state == GestureState::Recognized) OnStopping();
}

AudioSource* Rope::audioSource() const { return sceneObject().getComponent<AudioSource>(); }

void Rope::UpdateSprites() { buildChain(*this, ChainStyle{}); }

void Rope::UpdateStartJoint() { rebuildStartJoint(*this); }

void Rope::UpdateEndJoint() { rebuildEndJoint(*this, measureLinkHeight(), 1.0f); }

}  // namespace quillo
