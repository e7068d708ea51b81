/*
 * Advances tweens and then particle emitters once per frame, skipping disabled ones and objects
 * about to be destroyed. Afterwards, as a draw source, it hands emitters marked to fly above the
 * interface to the renderer.
 */
#include "platform/render/effects_system.h"

#include "core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/tween.h"

namespace quillo {

void EffectsSystem::renderFrame(World& world) {
    float dt = world.deltaTime();
    float realDt = world.realDeltaTime();
    world.forEach<Tween>([dt, realDt](Tween& tween) {
        // A real-time tween takes the undilated frame time; particles below always take game time.
        if (tween.enabled() && !tween.sceneObject().destroyPending()) tween.advance(tween.realTime ? realDt : dt);
    });
    world.forEach<ParticleEmitter>([dt](ParticleEmitter& emitter) {
        if (emitter.enabled() && !emitter.sceneObject().destroyPending()) emitter.advance(dt);
    });
}

void EffectsSystem::appendDraws(World& world, const Screen& screen, DrawList& list) {
    world.forEach<ParticleEmitter>([&](ParticleEmitter& emitter) {
        if (!emitter.aboveInterface || !emitter.enabled() || emitter.particles().empty()) return;
        // The emitter's layer picks the camera; if none shows that layer, its particles are not
        // drawn.
        if (Camera* camera = Camera::showing(world, emitter.sceneObject().layer()))
            renderer_.emitParticles(emitter, *camera, screen, camera->viewportPixels(screen), list);
    });
}

}  // namespace quillo
