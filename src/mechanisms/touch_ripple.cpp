/*
 * Turns gesture state changes into particle bursts and a refusal sound. changed() answers a
 * success at once but only notes a failed pan; onFrame later decides whether that failure stands,
 * then clears both notes for the next round.
 */
#include "mechanisms/touch_ripple.h"

#include "audio/sound_manager.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/input/gestures.h"
#include "platform/render/camera.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/screen.h"

namespace quillo {

void TouchRipple::onStart() {
    world().forEach<Gesture>(
        [this](Gesture& gesture) {
            gesture.stateChanged.subscribe(*this, [this](const GestureStateChange& c) { changed(c); });
        },
        true);
}

void TouchRipple::changed(const GestureStateChange& change) {
    Gesture& g = change.gesture;
    const bool pan = dynamic_cast<PanGesture*>(&g) != nullptr;
    const bool tap = dynamic_cast<TapGesture*>(&g) != nullptr;
    // A pan is answered as soon as it begins, a tap only once it is recognised.
    if ((pan && change.state == GestureState::Began) || (tap && change.state == GestureState::Recognized)) {
        ++ripples_;
        answered_ = true;
        if (ParticleEmitter* ripple = Ripple.get()) burstAt(*ripple, g, 1);
        return;
    }
    // A pan that never began: unless a tap took the same touch, it did nothing.
    if (pan && change.state == GestureState::Failed) unanswered_ = &g;
}

void TouchRipple::onFrame() {
    // Taps and pans of one touch end in the same frame, in no set order: decided after both.
    if (Gesture* g = unanswered_.get(); g && !answered_) {
        // Counted even when no puff or sound is set.
        ++refusals_;
        if (ParticleEmitter* puff = Refusal.get()) burstAt(*puff, *g, 6);
        if (!NoSound.empty())
            if (SoundManager* sound = SoundManager::instance(world())) sound->PlaySoundEffectOneShoot(NoSound);
    }
    // Cleared on every frame, answered or not. A leftover pan would be refused later, and a
    // leftover answered_ would swallow the next refusal.
    unanswered_ = nullptr;
    answered_ = false;
}

void TouchRipple::burstAt(ParticleEmitter& emitter, const Gesture& gesture, int count) {
    Camera* camera = Camera::showing(world(), gesture.sceneObject().layer());
    const Screen* screen = world().services().find<Screen>();
    // Without a camera or screen there is no world position, so the burst is dropped; the caller's
    // count has already gone up.
    if (!camera || !screen) return;
    emitter.BurstAt(camera->screenToWorld(gesture.screenPosition(), *screen), count);
}

}  // namespace quillo
