// One open game window: SDL video, the window, its renderer (the graphics card's, else SDL's
// software one), the drawer and the event translation. Each frame handles the events, steps
// the world and draws it. The desktop loop and the browser's frame callback both drive one.
#pragma once

#include <memory>

#include "platform/backend/sdl/window_options.h"

namespace quillo {

class World;

class GameWindow {
public:
    // Nullptr, with a message on stderr and in the log, when no window can be opened (no
    // display) or the world lacks the rendering layer.
    static std::unique_ptr<GameWindow> open(World& world, const WindowOptions& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // One frame of `realDelta` seconds; false once the game has asked to quit.
    bool frame(double realDelta);
    // The frames per second the game asks for; 0 for as fast as the display shows them.
    int targetFrameRate() const;
    // True when drawing goes through SDL's software renderer (no graphics card to be had).
    bool drawsInSoftware() const { return software_; }

private:
    struct Parts;
    explicit GameWindow(World& world);
    World& world_;
    std::unique_ptr<Parts> parts_;
    bool software_ = false;
};

}  // namespace quillo
