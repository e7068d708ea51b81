// Sprites from an atlas thrown out of a scene object: a steady rate, one-shot bursts, each
// particle with its lifetime, speed within a spread, gravity, spin, and colour and size
// running from start to end over its life. Lives in game time, so it stands still at time
// scale 0; particles are drawn in world space with the object's sorting layer, or over the
// interface (confetti on the winning screen).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/asset_ref.h"
#include "core/component.h"
#include "core/math.h"

namespace quillo {

class Registry;

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float rotation = 0;
    float spin = 0;
    float age = 0;
    float lifetime = 1;
    uint8_t tint = 0;  // index into the emitter's palette
};

class ParticleEmitter : public Component {
public:
    AssetRef<AtlasAsset> atlas{"game"};      // atlas of the particle picture
    AssetRef<SpriteAsset> sprite{"fx_dot"};  // the particle picture
    float rate = 0;                          // particles per second while playing
    int burst = 0;                           // particles thrown at once by each Play
    float duration = 0;                      // seconds a Play emits at `rate`; 0 keeps emitting until Stop
    float lifetime = 1;                      // seconds each particle lives
    float lifetimeSpread = 0;                // +- seconds
    float speed = 1;                         // world units per second
    float speedSpread = 0;                   // +- units per second
    float direction = 90;                    // degrees, counter-clockwise from +x (90 is up)
    float spread = 360;                      // degrees, the whole cone
    Vec2 gravity{0, -9.81f};                 // pull on every particle, world units per second squared
    float spin = 0;                          // +- degrees per second, chosen per particle
    Color startColor;                        // colour at birth, RGBA 0 to 1
    Color endColor{1, 1, 1, 0};              // colour at death, blended over the life
    // Several colours to pick each particle's tint from (confetti); empty uses white.
    std::vector<Color> palette;            // one picked per particle, multiplying the colour; empty: none
    float startSize = 0.1f;                // world units across
    float endSize = 0.05f;                 // world units across at death
    float area = 0;                        // particles start within a box this wide (and a tenth as tall)
    bool playOnStart = true;               // plays when it joins the scene
    bool destroyWhenDone = false;          // the object goes once it has nothing left to show
    bool aboveInterface = false;           // drawn over the UI instead of among the sprites
    std::string sortingLayer = "Default";  // sorting layer among the sprites
    int sortingOrder = 0;                  // order within that layer
    int maxParticles = 200;                // most alive at once, 0 to 5000
    int seed = 1;                          // starts its random numbers, so a run repeats

    // Starts emitting from now: the burst at once, then `rate` for `duration`.
    void Play();
    // No new particles; those in the air live out their lives.
    void Stop();
    // Throws `count` particles at once, playing or not.
    void Burst(int count);
    // Moves the emitter's object there and bursts: a pop at wherever something happened.
    void BurstAt(Vec2 worldPosition, int count);
    void Clear();

    bool playing() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }
    int emittedCount() const { return emitted_; }
    // Done: not playing and nothing alive (a one-shot burst that has faded).
    bool done() const { return !playing_ && particles_.empty(); }

    // One step of game time; the effects system calls it for every active, enabled emitter.
    void advance(float gameDelta);
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    void onAttached() override;
    void onActivityChanged(bool active) override;
    void addToDump(nlohmann::ordered_json& objectEntry) const override;
    void checkContent(std::vector<FieldFault>& faults) const override;

private:
    void emitOne();
    float unit();  // uniform in [0, 1)
    float between(float spreadHalf) { return (unit() * 2 - 1) * spreadHalf; }

    std::vector<Particle> particles_;
    uint64_t rng_ = 0;
    bool playing_ = false;
    bool startPending_ = false;
    float playTime_ = 0;
    float owed_ = 0;  // fractional particles carried to the next step
    int emitted_ = 0;
};

void registerParticleEmitterType(Registry& registry);

}  // namespace quillo
