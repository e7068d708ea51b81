// How a zone or pickup answers the body that touches it, so the player sees what happened:
// a burst of particles where the body was, a sound, a tween played (the camera's shake, the
// basket's bounce), the body's pictures hidden (a toy popping on spikes) and a trigger set on
// its animator (a toy's happy face in the goal). It sits before the zone's own behaviour
// (replay, kill, goal, battery), which still sees the body on its layer afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "core/asset_ref.h"
#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class ParticleEmitter;
class Tween;

class TouchReaction : public Behaviour {
public:
    LayerMask layersToDetect{520};  // as the replay zone's
    Ref<ParticleEmitter> Burst;     // particles burst where the body was; none: no burst
    std::int32_t BurstCount = 24;   // particles in the burst
    // The burst leaves this object first, so it flies on when the object goes (a battery).
    bool DetachBurst = false;
    AudioClipRef Sound;          // played once per reaction; empty: silent
    Ref<Tween> Play;             // tween played from its start per reaction (a shake, a bounce)
    bool HideToucher = false;    // the body's sprites are hidden
    std::string ToucherTrigger;  // trigger set on the body's animator; empty: none
    bool Once = false;           // reacts to the first body only

    void onTriggerEnter(Component& otherCollider) override;
    std::int32_t reactions() const { return reactions_; }

private:
    std::int32_t reactions_ = 0;
};

}  // namespace quillo
