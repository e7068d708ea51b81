// The browser's entry: opens the game on the page's canvas with its saves in the data folder
// that web/storage.js keeps in IndexedDB, and hands the frames to the browser, which calls
// one per display refresh. Quitting stops the frames and leaves a short note on the page.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <vector>

#include "app/session.h"
#include "platform/backend/sdl/game_window.h"
#include "platform/backend/web/browser_page.h"
#include "platform/backend/web/page_probe.h"

namespace quillo {
namespace {

struct BrowserGame {
    std::unique_ptr<Session> session;
    std::unique_ptr<GameWindow> window;
    double lastMs = 0;
};

void frame(void* arg) {
    auto* game = static_cast<BrowserGame*>(arg);
    double now = emscripten_get_now();
    double delta = (now - game->lastMs) / 1000.0;
    game->lastMs = now;
    if (game->window->frame(delta)) return;
    emscripten_cancel_main_loop();
    syncStorage();
    hideGame("Thanks for playing. Reload the page to play again.");
    // The browser may keep the page (and this game) alive; it has nothing left to do.
    game->window.reset();
}

int start() {
    auto refusal = storageRefusal();
    SessionOptions options;
    if (!findGameData(std::nullopt, options, std::cerr)) {
        hideGame("The game's data is missing from the page; see the browser console.");
        return 1;
    }
    options.dataDir = kBrowserDataFolder;
    options.headless = false;
    CssSize css = canvasCssSize();
    if (css.width > 0 && css.height > 0) options.width = css.width, options.height = css.height;

    std::vector<ContentFault> faults;
    auto game = std::make_unique<BrowserGame>();
    game->session = Session::open(options, faults);
    if (!game->session) {
        for (auto& f : faults) std::cerr << f.text() << "\n";
        hideGame("The game's content could not be read; see the browser console.");
        return 1;
    }
    Session& session = *game->session;
    if (refusal) {
        // The store still works, on the page's memory only.
        session.log.error("This browser keeps no saved games (" + *refusal +
                          "): progress lasts until the page is closed");
    } else {
        session.store->setAfterCommit(syncStorage);
    }

    World& world = *session.world;
    if (!world.loadSceneNow(0, &faults)) {
        for (auto& f : faults) std::cerr << f.text() << "\n";
        hideGame("The game's first scene could not be loaded; see the browser console.");
        return 1;
    }
    WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.highDpi = true;
    window.openUrl = openInNewTab;
    game->window = GameWindow::open(world, window);
    if (!game->window) {
        hideGame("The game could not draw on this page; see the browser console.");
        return 1;
    }
    exposeToPage(session);
    game->lastMs = emscripten_get_now();
    // 0: one frame per display refresh, the browser's own pace; the world keeps the fixed
    // physics step whatever that pace is.
    emscripten_set_main_loop_arg(frame, game.release(), 0, 0);
    return 0;
}

}  // namespace
}  // namespace quillo

int main() { return quillo::start(); }
