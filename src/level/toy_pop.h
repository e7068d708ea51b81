// Makes a toy's end on spikes or in a kill zone plain to see: the toy pops (its pictures go,
// a burst of particles flies from where it was, a pop sounds) and the camera shakes briefly.
// It sits beside the zone's own behaviour, which then replays the level or destroys the toy.
#pragma once

#include <cstdint>

#include "core/asset_ref.h"
#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class ParticleEmitter;
class Tween;

class ToyPop : public Behaviour {
public:
    LayerMask layersToDetect{520};  // as the replay zone's
    Ref<ParticleEmitter> Burst;
    std::int32_t BurstCount = 28;
    AudioClipRef PopSound;
    Ref<Tween> CameraShake;

    void onTriggerEnter(Component& otherCollider) override;
    std::int32_t popped() const { return popped_; }

private:
    std::int32_t popped_ = 0;
};

}  // namespace quillo
