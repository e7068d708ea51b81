// Moves the frame's effects on by its game time, just before drawing: every active particle
// emitter and tween. Also the draw source of the particles that fly over the interface.
#pragma once

#include "core/world.h"
#include "platform/render/draw_source.h"

namespace quillo {

class Renderer;

class EffectsSystem : public WorldSystem, public DrawSource {
public:
    explicit EffectsSystem(Renderer& renderer) : renderer_(renderer) {}
    void renderFrame(World& world) override;
    void appendDraws(World& world, const Screen& screen, DrawList& list) override;

private:
    Renderer& renderer_;
};

}  // namespace quillo
