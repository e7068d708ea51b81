// Plays a world in an SDL window: owns the event loop, steps the world by real frame time
// (capped at the target frame rate), draws the renderer's list each frame, until quit.
// Needs the rendering layer installed on the world (renderer, screen, frame rate services).
#pragma once

#include "platform/backend/sdl/window_options.h"

namespace quillo {

class World;

// 0 after a normal quit; 1, with a message on stderr and in the log, when no window can be
// opened (no display) or the rendering layer is missing.
int runWindowed(World& world, const WindowOptions& options);

}  // namespace quillo
