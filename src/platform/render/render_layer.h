// The rendering layer of one game run, owned by main: screen size, target frame rate, atlases,
// animator controllers, the animation and effects systems and the renderer. `install` offers them as world
// services and adds the systems (animation before drawing) to the world.
#pragma once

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

class World;

class RenderLayer {
public:
    // Atlases from `<assets>/atlases`, controllers from `<content>/animators`, sorting layers
    // from the project settings (a malformed list is logged).
    RenderLayer(const Content& content, Log& log, Screen screen = {540, 960});

    void install(World& world);

    Screen& screen() { return screen_; }
    TargetFrameRate& frameRate() { return frameRate_; }
    AtlasRegistry& atlases() { return atlases_; }
    AnimatorLibrary& animators() { return animators_; }
    AssetCatalog& assetCatalog() { return catalog_; }
    Renderer& renderer() { return renderer_; }
    // Draws the particles meant to fly over the interface: add it after the UI's source.
    DrawSource& effectsOverInterface() { return effects_; }

private:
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
