/*
 * Builds the rendering parts of one world, publishes them as services and hands each world phase
 * on to them. All four phase methods loop over parts(), so the order of that array is the order of
 * work in each.
 */
#include "platform/render/render_layer.h"

#include "core/content.h"
#include "core/world.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tween.h"

namespace quillo {
namespace {

// fromProject() takes no log, so its message comes back through `error` and is logged here; the
// layers returned are usable either way.
SortingLayers readSortingLayers(const Content& content, Log& log) {
    std::string error;
    SortingLayers layers = SortingLayers::fromProject(content.projectSettings(), &error);
    if (!error.empty()) log.error(error);
    return layers;
}

}  // namespace

// Members are built in the order the class declares them. The catalogue and the renderer keep
// references to the atlases and animators, and the effects take the renderer, so each must stay
// declared after what it uses.
RenderLayer::RenderLayer(World& world, const Content& content, Log& log, Screen screen)
    : screen_(screen),
      atlases_(content.assetsDir() / "atlases", log),
      animators_(content.dir() / "animators", log),
      catalog_(atlases_, animators_),
      renderer_(atlases_, readSortingLayers(content, log)) {
    // These point at the layer's own members, so they are good only while the layer lives.
    Services& s = world.services();
    s.provide<Screen>(&screen_);
    s.provide<TargetFrameRate>(&frameRate_);
    s.provide<AtlasRegistry>(&atlases_);
    s.provide<AnimatorLibrary>(&animators_);
    s.provide<Renderer>(&renderer_);
}

// Animation moves sprites before the effects and the renderer read them.
void RenderLayer::processInput(World& world) {
    for (WorldSystem* part : parts()) part->processInput(world);
}

void RenderLayer::stepPhysics(World& world, float dt) {
    for (WorldSystem* part : parts()) part->stepPhysics(world, dt);
}

void RenderLayer::renderFrame(World& world) {
    for (WorldSystem* part : parts()) part->renderFrame(world);
}

void RenderLayer::sceneLoaded(World& world) {
    for (WorldSystem* part : parts()) part->sceneLoaded(world);
}

void registerRenderTypes(Registry& registry) {
    registerCameraType(registry);
    registerSpriteRendererType(registry);
    registerAnimatorType(registry);
    registerParticleEmitterType(registry);
    registerTweenTypes(registry);
}

}  // namespace quillo
