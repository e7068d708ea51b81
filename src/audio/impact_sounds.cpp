/*
 * Turns a body's sudden change of velocity into a knock. ImpactSound saves the velocity at each
 * physics step and, when a contact begins, passes the length of the difference to the limiter. Hit
 * then tests strength first, the rate second and the sound switch last.
 */
#include "audio/impact_sounds.h"

#include <algorithm>

#include "audio/sound_switches.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"

namespace quillo {

void ImpactSoundLimiter::onStart() {
    source_ = sceneObject().getComponent<AudioSource>();
    if (!source_) log().error("ImpactSoundLimiter on '" + sceneObject().path() + "' needs an AudioSource beside it");
    recent_.reserve(static_cast<size_t>(std::max(MaxPerSecond, 0)) + 1);
}

// With the default speeds 1 and 7, a strength of 4 gives u = 3 / 6 = 0.5 and a volume of 0.6. A
// span of zero or less gives full volume instead of dividing.
float ImpactSoundLimiter::volumeFor(float strength) const {
    float span = FullSpeed - MinSpeed;
    float u = span > 0 ? (strength - MinSpeed) / span : 1.0f;
    return 0.2f + 0.8f * std::clamp(u, 0.0f, 1.0f);
}

bool ImpactSoundLimiter::Hit(float strength) {
    if (strength < MinSpeed || !source_) return false;
    double now = world().time();
    std::erase_if(recent_, [now](double t) { return now - t >= 1.0; });
    if (static_cast<std::int32_t>(recent_.size()) >= MaxPerSecond) {
        ++dropped_;
        return false;
    }
    // Only accepted hits enter the window, so dropped ones do not prolong the quiet.
    recent_.push_back(now);
    ++played_;
    if (!SoundSwitches(world()).on(kSoundKey)) return true;  // counted, but the player asked for quiet
    source_->volume = volumeFor(strength);
    source_->playOneShot(_ImpactSound);
    return true;
}

void ImpactSound::onStart() {
    body_ = sceneObject().getComponent<RigidBody2D>();
    if (!limiter) limiter = world().findFirst<ImpactSoundLimiter>();
}

void ImpactSound::onPhysicsStep() {
    if (body_) before_ = body_->velocity();
}

void ImpactSound::onContactEnter(Component&) {
    if (!body_ || !limiter) return;
    limiter->Hit((body_->velocity() - before_).length());
}

}  // namespace quillo
