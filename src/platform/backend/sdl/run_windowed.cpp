#include "platform/backend/sdl/run_windowed.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "core/world.h"
#include "platform/app/url_opener.h"
#include "platform/backend/sdl/sdl_drawer.h"
#include "platform/backend/sdl/sdl_input.h"
#include "platform/input/pointer.h"
#include "platform/render/frame_rate.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"

namespace quillo {
namespace {

int fail(World& world, const std::string& message) {
    std::fprintf(stderr, "quillo: %s\n", message.c_str());
    world.log().error(message);
    return 1;
}

// Closes what was opened, whichever way the run ends.
struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool video = false;
    ~SdlSession() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

}  // namespace

int runWindowed(World& world, const WindowOptions& options) {
    Services& services = world.services();
    auto* renderer = services.find<Renderer>();
    auto* screen = services.find<Screen>();
    if (!renderer || !screen) return fail(world, "cannot open a window: the rendering layer is not installed");
    auto* frameRate = services.find<TargetFrameRate>();
    auto* queue = services.find<InputQueue>();
    if (!queue) world.log().info("window: no input layer, pointer and key events are dropped");

    SdlSession sdl;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(world, std::string("cannot open a window (is there a display?): ") + SDL_GetError() +
                               "; `quillo sim` runs the game headless");
    sdl.video = true;
    // Without a display SDL falls back to drivers that draw nowhere; a player would see
    // nothing and wonder, so say so unless those drivers were asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
        return fail(world, "cannot open a window: no display found; `quillo sim` runs the game headless");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    sdl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!sdl.window) return fail(world, std::string("cannot open a window: ") + SDL_GetError());
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl.renderer) return fail(world, std::string("cannot draw in the window: ") + SDL_GetError());

    int w = options.width, h = options.height;
    SDL_GetRendererOutputSize(sdl.renderer, &w, &h);
    SdlInput::resize(*screen, w, h);

    auto* urls = services.find<UrlOpener>();
    if (urls) urls->setLauncher([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });

    SdlDrawer drawer(sdl.renderer, renderer->atlases());
    SdlInput input;
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double delta = 1.0 / 60.0;
    while (!world.quitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) input.handle(event, queue, *screen, world);
        if (world.quitRequested()) break;
        world.step(delta);
        drawer.draw(renderer->drawList());
        SDL_RenderPresent(sdl.renderer);

        int fps = frameRate ? frameRate->framesPerSecond : 0;
        if (fps > 0) {
            double target = 1.0 / fps;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / static_cast<double>(ticksPerSecond);
            if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
        }
        Uint64 now = SDL_GetPerformanceCounter();
        delta = static_cast<double>(now - last) / static_cast<double>(ticksPerSecond);
        last = now;
    }
    if (urls) urls->setLauncher({});
    return 0;
}

}  // namespace quillo
