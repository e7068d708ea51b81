/*
 * Throws, moves, ages and removes the particles of one emitter. Play() merely arms it; advance()
 * throws the pending burst, steps the live particles and adds new ones at the set rate. All of
 * them are made by emitOne(), which draws its chances from the emitter's own generator, so the
 * same seed and the same calls repeat the same effect. colorOf() and sizeOf() derive the look from
 * a particle's age when asked, so nothing about it needs updating per step.
 */
#include "platform/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "core/type_builder.h"
#include "core/scene_object.h"
#include "core/world.h"

namespace quillo {
namespace {

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A step longer than this is taken in pieces, so a long frame does not throw a whole
// second's particles from one spot.
constexpr float kLongestStep = 1.0f / 20;

}  // namespace

// The added 1 keeps seed 0 from starting at state 0, and the unsigned casts let a negative seed
// wrap in a defined way.
void ParticleEmitter::onAttached() {
    // Each emitter draws its own numbers: the world's generator stays for the game.
    rng_ = 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(static_cast<uint32_t>(seed) + 1u);
}

void ParticleEmitter::onActivityChanged(bool active) {
    // Shown again (a winning screen opened), it plays again.
    if (active && playOnStart) Play();
}

// A SplitMix64 step: a fixed increment, then mixing. The top 24 bits are divided by 2^24, which a
// float holds exactly, so the result runs from 0 up to but not including 1.
float ParticleEmitter::unit() {
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// The burst waits for the next advance(). Particles still alive from an earlier play are kept,
// while the play time and the owed fraction start afresh.
void ParticleEmitter::Play() {
    playing_ = true;
    startPending_ = true;
    playTime_ = 0;
    owed_ = 0;
}

// Live particles are left to move and age out in advance(), unlike Clear(), which removes them at
// once.
void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Clear() {
    particles_.clear();
    playing_ = false;
}

void ParticleEmitter::Burst(int count) {
    for (int i = 0; i < count; ++i) emitOne();
}

// Moves the emitter's own object, keeping its z, and leaves it there: later particles start from
// the new place as well.
void ParticleEmitter::BurstAt(Vec2 worldPosition, int count) {
    Vec3 at = transform().position();
    transform().setPosition({worldPosition.x, worldPosition.y, at.z});
    Burst(count);
}

void ParticleEmitter::emitOne() {
    // At the cap new particles are dropped rather than old ones replaced, and dropped ones do not
    // count in emitted_.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // Reserved once, at the first particle, so that throwing up to maxParticles does not
    // reallocate.
    if (particles_.capacity() == 0) particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    Particle p;
    Vec2 origin = transform().position().xy();
    if (area > 0) origin += Vec2{between(area * 0.5f), between(area * 0.05f)};
    p.position = origin;
    // Degrees from the x axis, turning towards y: 90 sends particles up in the world.
    float angle = (direction + between(spread * 0.5f)) * kDegToRad;
    // Held at 0, since a negative speed would send the particle backwards.
    float v = std::max(0.0f, speed + between(speedSpread));
    p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
    // The floor keeps lifetime above zero, as colorOf() and sizeOf() divide by it.
    p.lifetime = std::max(0.01f, lifetime + between(lifetimeSpread));
    p.spin = between(spin);
    p.rotation = unit() * 360;
    // Scales the draw to an index: with 3 colours, 0.5 gives 1.5 and so index 1. The min covers a
    // product that rounds up to the palette's size.
    if (!palette.empty()) p.tint = static_cast<uint8_t>(std::min<size_t>(static_cast<size_t>(unit() * palette.size()), palette.size() - 1));
    particles_.push_back(p);
    ++emitted_;
}

void ParticleEmitter::advance(float gameDelta) {
    if (gameDelta <= 0) return;  // paused: everything holds
    if (startPending_) {
        startPending_ = false;
        Burst(burst);
        if (rate <= 0) playing_ = false;  // a burst alone: played once it is thrown
    }
    // A delta of 0.12 is taken as 0.05, 0.05 and 0.02. The burst was thrown before the loop, so
    // its particles already move in the first piece.
    for (float left = gameDelta; left > 0; left -= kLongestStep) {
        float dt = std::min(left, kLongestStep);
        for (Particle& p : particles_) {
            p.age += dt;
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
            p.rotation += p.spin * dt;
        }
        // Expired particles go before new ones are thrown, which frees their places under
        // maxParticles.
        particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                        [](const Particle& p) { return p.age >= p.lifetime; }),
                         particles_.end());
        // A stopped emitter still runs the pieces that remain, so its live particles cover the
        // whole delta.
        if (!playing_) continue;
        float emitTime = dt;
        if (duration > 0) {
            // The last piece emits only for what is left of the duration: at 0.98 of 1 second, a
            // step of 0.05 counts as 0.02.
            emitTime = std::min(dt, duration - playTime_);
            playTime_ += dt;
            if (playTime_ >= duration) playing_ = false;
        }
        // Fractions carry over between steps: at rate 30 a step of 0.05 owes 1.5, so one is thrown
        // and 0.5 kept, and the next step owes 2. Low rates thus still emit on short frames.
        owed_ += rate * std::max(emitTime, 0.0f);
        while (owed_ >= 1) {
            owed_ -= 1;
            emitOne();
        }
    }
    if (destroyWhenDone && done()) world().destroy(sceneObject());
}

Color ParticleEmitter::colorOf(const Particle& p) const {
    Color c = mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
    // The stored index is clamped again in case the palette has shrunk since the particle was
    // thrown.
    if (!palette.empty()) c = c * palette[std::min<size_t>(p.tint, palette.size() - 1)];
    return c;
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startSize + (endSize - startSize) * t;
}

void ParticleEmitter::addToDump(nlohmann::ordered_json& objectEntry) const {
    objectEntry["particles"] = {{"playing", playing_}, {"alive", particles_.size()}, {"emitted", emitted_}};
}

void ParticleEmitter::checkContent(std::vector<FieldFault>& faults) const {
    // Written as a negation so that NaN is reported too.
    if (!(lifetime > 0)) faults.push_back({"lifetime", "must be more than 0 seconds"});
    if (rate < 0) faults.push_back({"rate", "must not be negative"});
    if (burst < 0) faults.push_back({"burst", "must not be negative"});
    if (maxParticles < 0 || maxParticles > 5000) faults.push_back({"maxParticles", "must be 0 to 5000"});
    // A particle stores its palette index in one byte.
    if (palette.size() > 255) faults.push_back({"palette", "holds at most 255 colours"});
}

// The strings are the names the registry knows the fields and operations by, so they are separate
// from the C++ names and must be kept in step with content that uses them.
void registerParticleEmitterType(Registry& registry) {
    registry.component<ParticleEmitter>("ParticleEmitter")
        .base<Component>()
        .field("atlas", &ParticleEmitter::atlas)
        .field("sprite", &ParticleEmitter::sprite)
        .field("rate", &ParticleEmitter::rate)
        .field("burst", &ParticleEmitter::burst)
        .field("duration", &ParticleEmitter::duration)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("lifetimeSpread", &ParticleEmitter::lifetimeSpread)
        .field("speed", &ParticleEmitter::speed)
        .field("speedSpread", &ParticleEmitter::speedSpread)
        .field("direction", &ParticleEmitter::direction)
        .field("spread", &ParticleEmitter::spread)
        .field("gravity", &ParticleEmitter::gravity)
        .field("spin", &ParticleEmitter::spin)
        .field("startColor", &ParticleEmitter::startColor)
        .field("endColor", &ParticleEmitter::endColor)
        .field("palette", &ParticleEmitter::palette)
        .field("startSize", &ParticleEmitter::startSize)
        .field("endSize", &ParticleEmitter::endSize)
        .field("area", &ParticleEmitter::area)
        .field("playOnStart", &ParticleEmitter::playOnStart)
        .field("destroyWhenDone", &ParticleEmitter::destroyWhenDone)
        .field("aboveInterface", &ParticleEmitter::aboveInterface)
        .field("sortingLayer", &ParticleEmitter::sortingLayer)
        .field("sortingOrder", &ParticleEmitter::sortingOrder)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("seed", &ParticleEmitter::seed)
        .op("Play", &ParticleEmitter::Play)
        .op("Stop", &ParticleEmitter::Stop)
        .op("Burst", &ParticleEmitter::Burst);
}

}  // namespace quillo
