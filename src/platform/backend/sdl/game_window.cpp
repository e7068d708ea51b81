/*
 * Opens an SDL window for a world and runs it one frame at a time: events go in, the world steps,
 * its draw list is painted and presented. Opening collects service pointers from the world, then
 * brings up video, window, renderer and drawer in that order; closing undoes them in reverse. The
 * services are not owned here, so the world has to outlive the window.
 */
#include "platform/backend/sdl/game_window.h"

#include <SDL.h>

#include <cstdio>
#include <optional>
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

// Fields stay null or false until their step of opening succeeds, so the destructor can tell what
// there is to close. `frameRate`, `queue` and `urls` may stay null in a working window;
// `gameRenderer` and `screen` may not.
struct GameWindow::Parts {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool video = false;
    Renderer* gameRenderer = nullptr;
    Screen* screen = nullptr;
    TargetFrameRate* frameRate = nullptr;
    InputQueue* queue = nullptr;
    UrlOpener* urls = nullptr;
    std::optional<SdlDrawer> drawer;
    SdlInput input;

    // Closes what was opened, whichever way the run ends.
    ~Parts() {
        // Order matters: the drawer's textures belong to the renderer, the renderer to the window,
        // and both need video still running. The launcher goes first, so the service keeps no
        // callback from a closed window.
        if (urls) urls->setLauncher({});
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

namespace {

std::unique_ptr<GameWindow> fail(World& world, const std::string& message) {
    std::fprintf(stderr, "quillo: %s\n", message.c_str());
    world.log().error(message);
    return nullptr;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(World& world, const WindowOptions& options) {
    Services& services = world.services();
    std::unique_ptr<GameWindow> game(new GameWindow(world));
    // Owned by `game` from here on, so any early return closes what has been opened so far.
    game->parts_ = std::make_unique<Parts>();
    Parts& p = *game->parts_;
    p.gameRenderer = services.find<Renderer>();
    p.screen = services.find<Screen>();
    if (!p.gameRenderer || !p.screen)
        return fail(world, "cannot open a window: the rendering layer is not installed");
    p.frameRate = services.find<TargetFrameRate>();
    p.queue = services.find<InputQueue>();
    if (!p.queue) world.log().info("window: no input layer, pointer and key events are dropped");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(world, std::string("cannot open a window (is there a display?): ") + SDL_GetError() +
                               "; `quillo sim` runs the game headless");
    // Set before the driver check, whose failure must shut video down again.
    p.video = true;
    // Without a display SDL falls back to drivers that draw nowhere; a player would see
    // nothing and wonder, so say so unless those drivers were asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
        return fail(world, "cannot open a window: no display found; `quillo sim` runs the game headless");
    // SDL reads this hint when a texture is created, so it has to be set before the drawer makes
    // any; 1 means linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) |
                   (options.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
    p.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
    if (!p.window) return fail(world, std::string("cannot open a window: ") + SDL_GetError());
    p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_ACCELERATED);
    if (!p.renderer) {
        world.log().info(std::string("window: no graphics card renderer (") + SDL_GetError() +
                         "), drawing in software");
        p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_SOFTWARE);
        game->software_ = p.renderer != nullptr;
    }
    if (!p.renderer) return fail(world, std::string("cannot draw in the window: ") + SDL_GetError());

    // Window units may differ from pixels on a high-density display, so the renderer is asked; the
    // requested size stands if the query fails.
    int w = options.width, h = options.height;
    SDL_GetRendererOutputSize(p.renderer, &w, &h);
    SdlInput::resize(*p.screen, w, h);

    // Looked up only after the last step that can fail: a failed open then leaves any launcher
    // already set alone.
    p.urls = services.find<UrlOpener>();
    if (p.urls && options.openUrl) p.urls->setLauncher(options.openUrl);
    else if (p.urls) p.urls->setLauncher([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    p.drawer.emplace(p.renderer, p.gameRenderer->atlases());
    return game;
}

GameWindow::GameWindow(World& world) : world_(world) {}
GameWindow::~GameWindow() = default;

bool GameWindow::frame(double realDelta) {
    Parts& p = *parts_;
    SDL_Event event;
    while (SDL_PollEvent(&event)) p.input.handle(event, p.queue, *p.screen, world_);
    // Closing the window still plays this frame: what the player did just before counts,
    // and the world is left as they saw it.
    world_.step(realDelta);
    p.drawer->draw(p.gameRenderer->drawList());
    SDL_RenderPresent(p.renderer);
    return !world_.quitRequested();
}

int GameWindow::targetFrameRate() const { return parts_->frameRate ? parts_->frameRate->framesPerSecond : 0; }

}  // namespace quillo
