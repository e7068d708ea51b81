// Answers every touch on a mechanism: a ripple where a swipe starts one or a tap reaches it,
// and a soft "no" (a small sound and a grey puff) for a touch that did nothing: too short to
// be a swipe, too long to be a tap. It watches every gesture recogniser of the scene.
#pragma once

#include <cstdint>

#include "core/asset_ref.h"
#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class Gesture;
class ParticleEmitter;
struct GestureStateChange;

class TouchRipple : public Behaviour {
public:
    Ref<ParticleEmitter> Ripple;   // bursts one particle where a swipe starts or a tap lands
    Ref<ParticleEmitter> Refusal;  // bursts the grey puff (six particles) for a touch that did nothing
    AudioClipRef NoSound;          // played with the puff; empty: silent

    void onStart() override;
    void onFrame() override;

    std::int32_t ripples() const { return ripples_; }
    std::int32_t refusals() const { return refusals_; }

private:
    void changed(const GestureStateChange& change);
    void burstAt(ParticleEmitter& emitter, const Gesture& gesture, int count);

    Ref<Gesture> unanswered_;  // a pan that failed this frame
    bool answered_ = false;    // a ripple this frame
    std::int32_t ripples_ = 0;
    std::int32_t refusals_ = 0;
};

}  // namespace quillo
