/*
 * Sorts SDL events one at a time into pointer and escape-key events for the queue, a new screen
 * size, or a quit request. Mouse and finger positions are both converted to drawn pixels with the
 * screen's current size, so a resize affects the events handled after it. The object remembers
 * whether the left button is down and which number each finger holds, so one instance has to see
 * the whole stream in order.
 */
#include "platform/backend/sdl/sdl_input.h"

#include "core/world.h"
#include "platform/input/pointer.h"
#include "platform/render/screen.h"

namespace quillo {

void SdlInput::resize(Screen& screen, int width, int height) {
    if (width > 0 && height > 0) screen = {width, height};
}

// Numbers start at 1, as 0 is the mouse, and begin again only when no finger is left: with 1 and 2
// down, lifting 1 and touching again gives 3. A release drops the finger's entry but still returns
// its number for the Up event.
int SdlInput::fingerPointer(SDL_FingerID finger, bool release) {
    auto it = fingers_.find(finger);
    int id;
    if (it == fingers_.end()) {
        id = nextFinger_++;
        if (!release) fingers_[finger] = id;
    } else {
        id = it->second;
        if (release) fingers_.erase(it);
    }
    if (fingers_.empty()) nextFinger_ = 1;
    return id;
}

namespace {

// Mouse positions come in the window's logical units; the screen counts drawn pixels, more
// of them on a high-density display (a phone's browser).
float pixelsPerUnit(Uint32 windowId, const Screen& screen) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    // A window 400 units wide on an 800-pixel screen gives 2, so a click at 150 lands at 300; with
    // no window found, positions pass unscaled.
    return w > 0 ? static_cast<float>(screen.width) / static_cast<float>(w) : 1.0f;
}

}  // namespace

void SdlInput::handle(const SDL_Event& e, InputQueue* queue, Screen& screen, World& world) {
    auto push = [&](PointerEvent::Phase phase, int id, float x, float y, bool mouse) {
        if (queue) queue->push(PointerEvent{phase, id, {x, y}, mouse});
    };
    switch (e.type) {
        case SDL_QUIT:
            world.requestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SDL_Window* window = SDL_GetWindowFromID(e.window.windowID);
                SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
                int w = e.window.data1, h = e.window.data2;
                if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
                resize(screen, w, h);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            {
                float scale = pixelsPerUnit(e.button.windowID, screen);
                push(mouseDown_ ? PointerEvent::Phase::Down : PointerEvent::Phase::Up, 0,
                     static_cast<float>(e.button.x) * scale, static_cast<float>(e.button.y) * scale, true);
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves count only while the left button is held, so hovering pushes nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            {
                float scale = pixelsPerUnit(e.motion.windowID, screen);
                push(PointerEvent::Phase::Move, 0, static_cast<float>(e.motion.x) * scale,
                     static_cast<float>(e.motion.y) * scale, true);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            bool up = e.type == SDL_FINGERUP;
            // A motion for a finger with no entry is skipped, else `fingerPointer` would register
            // it as a new one.
            if (e.type == SDL_FINGERMOTION && !fingers_.count(e.tfinger.fingerId)) break;
            int id = fingerPointer(e.tfinger.fingerId, up);
            auto phase = e.type == SDL_FINGERDOWN ? PointerEvent::Phase::Down
                         : up                     ? PointerEvent::Phase::Up
                                                  : PointerEvent::Phase::Move;
            // SDL gives touch positions as fractions of the window, so 0.5 on an 800-pixel width
            // is 400.
            push(phase, id, e.tfinger.x * static_cast<float>(screen.width), e.tfinger.y * static_cast<float>(screen.height),
                 false);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            // A phone's back key counts as escape; other keys are not passed on.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                if (queue) queue->push(KeyEvent{Key::Escape, e.type == SDL_KEYDOWN});
            break;
        default:
            break;
    }
}

}  // namespace quillo
