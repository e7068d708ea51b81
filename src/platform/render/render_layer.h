// The rendering layer of one world: screen size, target frame rate, atlases, animator
// controllers, the animation and effects systems and the renderer. A world system made by
// `world.addSystem<RenderLayer>(world, content, log, screen)`: it offers its parts as world
// services and runs animation, effects and drawing in that order.
#pragma once

#include <array>

#include "core/content_fault.h"
#include "core/log.h"
#include "platform/render/animation_system.h"
#include "platform/render/animator_library.h"
#include "platform/render/atlas_registry.h"
#include "platform/render/frame_rate.h"
#include "platform/render/render_assets.h"
#include "platform/render/effects_system.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"

namespace quillo {

class Content;

class RenderLayer final : public WorldSystem {
public:
    // Atlases from `<assets>/atlases`, controllers from `<content>/animators`, sorting layers
    // from the project settings (a malformed list is logged).
    RenderLayer(World& world, const Content& content, Log& log, Screen screen = {540, 960});

    Screen& screen() { return screen_; }
    TargetFrameRate& frameRate() { return frameRate_; }
    AtlasRegistry& atlases() { return atlases_; }
    AnimatorLibrary& animators() { return animators_; }
    AssetCatalog& assetCatalog() { return catalog_; }
    Renderer& renderer() { return renderer_; }
    // Draws the particles meant to fly over the interface: add it after the UI's source.
    DrawSource& effectsOverInterface() { return effects_; }

    void processInput(World& world) override;
    void stepPhysics(World& world, float dt) override;
    void renderFrame(World& world) override;
    void sceneLoaded(World& world) override;

private:
    std::array<WorldSystem*, 3> parts() { return {&animation_, &effects_, &renderer_}; }

    Screen screen_;
    TargetFrameRate frameRate_;
    AtlasRegistry atlases_;
    AnimatorLibrary animators_;
    RenderAssetCatalog catalog_;
    AnimationSystem animation_;
    Renderer renderer_;
    EffectsSystem effects_{renderer_};
};

void registerRenderTypes(Registry& registry);

}  // namespace quillo
