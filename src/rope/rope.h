// A chain rope: links laid along a polyline (built while the level is authored), its start
// segment driven every physics step at `Speed` within travel limits, moved by the player's
// gestures, announcing each move through its events and playing its running sound.
#pragma once

#include <optional>
#include <vector>

#include "core/asset_ref.h"
#include "core/behaviour.h"
#include "core/math.h"
#include "core/ref.h"
#include "platform/input/handler_list.h"
#include "rope/chain_rope.h"
#include "rope/game_play_action.h"
#include "rope/rope_segment.h"

namespace quillo {

class AudioSource;
class RigidBody2D;
struct ChainStyle;
struct GestureStateChange;

class Rope;

// What the rope's events hand their handlers: the rope and the payload, which they may mark.
struct RopeAnnouncement {
    Rope& sender;
    GamePlayActionEventArgs& args;
};
using RopeEvent = HandlerList<RopeAnnouncement>;

class Rope : public Behaviour, public ChainRopeFields<RopeSegment> {
public:
    enum class RopeStatus : int32_t { Stationary = 0, MovingForward = 1, MovingBackward = 2 };
    using Segment = RopeSegment;

    // --- beside the shared fields, as the level sets it -------------------------------------
    bool interactable = true;             // wires its press, release and tap gestures at scene start
    AudioClipRef _RopeSound;              // running sound while the rope moves

    // --- live state ----------------------------------------------------------------------------
    RopeStatus Status = RopeStatus::Stationary;  // how the player last set it moving

    RopeEvent MovingForward;
    RopeEvent MovingBackward;
    RopeEvent Stopping;

    Vec2 Speed() const { return speed; }
    void SetSpeed(Vec2 value) { speed = value; }
    float spriteHeight() const { return spriteHiehgt; }
    Vec2 startPosition() const { return startSegmentInitialPosition; }
    Vec2 equalizer() const { return speedEqualizer; }

    void Select();
    void Deselect();
    void MoveForward();
    void MoveBackward();
    void Stop();
    void OnMoveForward();
    void OnMoveBackward();
    void OnStopping();
    void UpdateSprites();
    void UpdateStartJoint();
    void UpdateEndJoint();

    // The height of the world box of the reference link's sprite as drawn; 0 without one.
    float measureLinkHeight() const;

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;

private:
    // The speed that lands a step at `p` moving at `v` exactly on the limit it would cross
    // from inside [low, high]; none when it stays inside or already stands beyond.
    static std::optional<float> landingSpeed(float v, float p, float low, float high);
    template <class R>
    friend void buildChain(R& rope, const ChainStyle& style);

    void announceMove(RopeStatus status, const char* actionName, RopeEvent& event);
    GamePlayActionEventArgs makePayload(const char* actionName) const;
    void Rope_PressStateChanged(const GestureStateChange& change);
    void Rope_ReleaseStateChanged(const GestureStateChange& change);
    void Rope_TapStateChanged(const GestureStateChange& change);
    AudioSource* audioSource() const;

    Vec2 speed;                        // velocity given to the start segment each physics step, world units per second
    float spriteHiehgt = 0;            // link height measured from RopeSprite, world units
    Vec2 startSegmentInitialPosition;  // the start segment's world position when the scene started
    Vec2 speedEqualizer;               // the negation of the player's share now held in `speed`
};

}  // namespace quillo
