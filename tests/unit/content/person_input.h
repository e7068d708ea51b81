// A person's hand on a device, for tests: turns a gesture as someone makes it (from, to, how
// long, how often the device reports motion, the frame rate, mouse or finger) into the pointer
// events a window backend would push, frame by frame, and finds where on the screen a world
// point of a scene is drawn at the session's size. Reused by the tests of every level.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "core/math.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/input/pointer.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"

namespace quillo::testing {

struct PersonGesture {
    Vec2 from, to;          // screen pixels
    double seconds = 0.3;   // from touch-down to lift-off
    int movesPerFrame = 1;  // how many motion events the device reports in one frame
    double fps = 60;
    bool mouse = false;     // the mouse (pointer 0) or a finger
};

// The events of each frame: the first frame holds the down, the last ends with the up; the
// moves between are spread evenly over the gesture's time.
inline std::vector<std::vector<PointerEvent>> pointerFrames(const PersonGesture& g) {
    using Phase = PointerEvent::Phase;
    int id = g.mouse ? 0 : 1;
    auto event = [&](Phase phase, Vec2 at) { return PointerEvent{phase, id, at, g.mouse}; };
    int frames = std::max(1, static_cast<int>(std::lround(g.seconds * g.fps)));
    int moves = std::max(1, g.movesPerFrame);
    std::vector<std::vector<PointerEvent>> out(static_cast<size_t>(frames) + 1);
    out[0].push_back(event(Phase::Down, g.from));
    for (int f = 1; f <= frames; ++f)
        for (int m = 1; m <= moves; ++m) {
            float t = (static_cast<float>(f - 1) + static_cast<float>(m) / static_cast<float>(moves)) /
                      static_cast<float>(frames);
            out[static_cast<size_t>(f)].push_back(event(Phase::Move, g.from + (g.to - g.from) * t));
        }
    out.back().push_back(event(Phase::Up, g.to));
    return out;
}

// Plays the gesture on the world one frame at a time at its frame rate; `eachFrame` runs after
// every frame (to watch a mechanism while the finger moves).
inline void perform(World& world, InputQueue& queue, const PersonGesture& g,
                    const std::function<void()>& eachFrame = {}) {
    for (auto& frame : pointerFrames(g)) {
        for (auto& e : frame) queue.push(e);
        world.step(1.0 / g.fps);
        if (eachFrame) eachFrame();
    }
}

// Frames of real time at a frame rate.
inline void wait(World& world, double seconds, double fps, const std::function<void()>& eachFrame = {}) {
    for (int i = static_cast<int>(std::lround(seconds * fps)); i > 0; --i) {
        world.step(1.0 / fps);
        if (eachFrame) eachFrame();
    }
}

// Where a world point is drawn, through the camera that shows the object's layer.
inline Vec2 screenPoint(World& world, const SceneObject& seenWith, Vec2 worldPoint) {
    const Screen* shown = world.services().find<Screen>();
    Camera* camera = Camera::showing(world, seenWith.layer());
    return camera ? camera->worldToScreen(worldPoint, shown ? *shown : Screen{}) : Vec2{};
}

// Screen pixels per world unit on that camera.
inline float pixelsPerUnit(World& world, const SceneObject& seenWith) {
    const Screen* shown = world.services().find<Screen>();
    Camera* camera = Camera::showing(world, seenWith.layer());
    float upp = camera ? camera->worldUnitsPerPixel(shown ? *shown : Screen{}) : 0;
    return upp > 0 ? 1 / upp : 0;
}

// What the player sees of a mechanism: the sprites of its object and of the children that are
// not objects of their own kind (no collider); nothing when it draws none.
inline std::optional<WorldBounds> pictureBounds(const SceneObject& object) {
    std::optional<WorldBounds> all;
    std::function<void(const SceneObject&, bool)> gather = [&](const SceneObject& o, bool root) {
        if (!root && o.getComponent<Collider2D>()) return;
        for (auto* s : o.getComponents<SpriteRenderer>()) {
            if (!s->isActiveAndEnabled()) continue;
            WorldBounds b = s->bounds();
            all = all ? WorldBounds{{std::min(all->min.x, b.min.x), std::min(all->min.y, b.min.y)},
                                    {std::max(all->max.x, b.max.x), std::max(all->max.y, b.max.y)}}
                      : b;
        }
        for (auto* child : o.transform().children())
            if (child->activeInHierarchy()) gather(*child, false);
    };
    gather(object, true);
    return all;
}

// The middle of that picture; the object's position when it draws nothing.
inline Vec2 pictureCentre(const SceneObject& object) {
    auto bounds = pictureBounds(object);
    return bounds ? bounds->center() : object.transform().position().xy();
}

}  // namespace quillo::testing
