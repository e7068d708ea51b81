// Advances every active, enabled animator by the frame's game time, before the frame is drawn.
#pragma once

#include "core/world.h"

namespace quillo {

class AnimationSystem : public WorldSystem {
public:
    void renderFrame(World& world) override;
};

}  // namespace quillo
