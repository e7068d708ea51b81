/*
 * Opens a window and plays frames until the game quits or a set number has run, giving each frame
 * the measured length of the one before.
 */
#include "platform/backend/sdl/run_windowed.h"

#include <SDL.h>

#include "platform/backend/sdl/game_window.h"

namespace quillo {

int runWindowed(World& world, const WindowOptions& options) {
    auto game = GameWindow::open(world, options);
    if (!game) return 1;
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double delta = 1.0 / 60.0;
    int played = 0;
    // With a limit of 3, the third frame brings `played` to 3 and ends the loop.
    while (game->frame(delta) && (options.frames <= 0 || ++played < options.frames)) {
        int fps = game->targetFrameRate();
        if (fps > 0) {
            double target = 1.0 / fps;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / static_cast<double>(ticksPerSecond);
            // At 60 a second with 10 ms spent, 6.67 ms remain and the cast asks for 6. The delta
            // is measured after the wait, so it includes it.
            if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
        }
        Uint64 now = SDL_GetPerformanceCounter();
        delta = static_cast<double>(now - last) / static_cast<double>(ticksPerSecond);
        last = now;
    }
    return 0;
}

}  // namespace quillo
