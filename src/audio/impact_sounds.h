// Knocks when toys hit things: each toy's `ImpactSound` measures how hard it was struck (its
// change of velocity over the physics step in which a contact began) and hands it to the
// level's one `ImpactSoundLimiter`, which plays the clip louder the harder the hit and never
// more than `MaxPerSecond` times in any second of game time, so a falling pile of boxes
// clatters instead of roaring. Silent when the "Sound" switch is off.
#pragma once

#include <cstdint>
#include <vector>

#include "core/asset_ref.h"
#include "core/behaviour.h"
#include "core/math.h"
#include "core/ref.h"

namespace quillo {

class AudioSource;
class RigidBody2D;

class ImpactSoundLimiter : public Behaviour {
public:
    AudioClipRef _ImpactSound;      // the knock
    float MinSpeed = 1.0f;          // a change of velocity (units per second) below this is silent
    float FullSpeed = 7.0f;         // and from this on plays at full volume
    std::int32_t MaxPerSecond = 8;  // most knocks in any second of game time

    // Plays a knock for a hit of this strength if the rate allows; true when it sounded.
    bool Hit(float strength);
    // Volume for a strength: from a quiet 0.2 at `MinSpeed` up to 1 at `FullSpeed`.
    float volumeFor(float strength) const;

    std::int32_t played() const { return played_; }
    std::int32_t dropped() const { return dropped_; }

    void onStart() override;

private:
    Ref<AudioSource> source_;
    std::vector<double> recent_;  // game times of the plays within the last second
    std::int32_t played_ = 0;
    std::int32_t dropped_ = 0;
};

class ImpactSound : public Behaviour {
public:
    Ref<ImpactSoundLimiter> limiter;  // found in the scene when not set

    void onStart() override;
    void onPhysicsStep() override;
    void onContactEnter(Component& otherCollider) override;

private:
    Ref<RigidBody2D> body_;
    Vec2 before_;  // the velocity as the step began
};

}  // namespace quillo
