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
#include "rope/game_play_action.h"
#include "rope/line.h"
#include "rope/rope_segment.h"
#include "core/asset_ref.h"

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

class Rope : public Behaviour {
public:
    enum class RopeStatus : int32_t { Stationary = 0, MovingForward = 1, MovingBackward = 2 };
    using Segment = RopeSegment;

    bool interactable = true;
    Ref<RigidBody2D> ConnectedOnStart;
    Vec2 ConnectedOnStartAnchor;
    bool ConnectStart = false;
    Vec2 StartAnchor;
    bool Selected = false;
    Ref<RigidBody2D> ConnectedOnEnd;
    Vec2 ConnectedOnEndAnchor;
    bool ConnectEnd = false;
    Vec2 EndAnchor;
    std::vector<Vec3> positions;
    std::vector<Ref<RopeSegment>> Segments;
    std::vector<Line> Lines;  // filled by the build; not stored
    float interleavedFactor = 0.1f;
    Ref<SceneObject> RopeSprite;
    std::vector<TemplateRef> ChainParts;
    float StartMass = 1.5f;
    float EndMass = 0.5f;
    AudioClipRef _RopeSound;
    RopeStatus Status = RopeStatus::Stationary;
    float MaxXDisplacement = 0;
    float MaxYDisplacement = 0;
    float MinXDisplacement = 0;
    float MinYDisplacement = 0;
    Vec2 PositiveVelocity;
    Vec2 NegativeVelocity;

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

    Vec2 speed;
    float spriteHiehgt = 0;
    Vec2 startSegmentInitialPosition;
    Vec2 speedEqualizer;
};

}  // namespace quillo
