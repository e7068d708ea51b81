// Turns SDL mouse, touch, key and window events into the game's input queue, screen size and
// quit request. Mouse events SDL makes up from touches (and the reverse) are dropped, so a
// finger is never seen twice.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

namespace quillo {

class InputQueue;
class World;
struct Screen;

class SdlInput {
public:
    // `queue` may be null (no input layer): pointer and key events are then dropped.
    void handle(const SDL_Event& event, InputQueue* queue, Screen& screen, World& world);
    // The pixel size of the drawing surface changed.
    static void resize(Screen& screen, int width, int height);

private:
    int fingerPointer(SDL_FingerID finger, bool release);
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
};

}  // namespace quillo
