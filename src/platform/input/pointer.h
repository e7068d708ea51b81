// Raw input as the backends and sim scripts deliver it, and the small interfaces through
// which the input layer reaches what can be pointed at (UI widgets, colliders).
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "core/math.h"

namespace quillo {

class SceneObject;

struct PointerEvent {
    enum class Phase { Down, Move, Up, Cancel };
    Phase phase = Phase::Down;
    int pointerId = 0;   // the mouse is 0; each touch finger has its own id
    Vec2 screen;         // pixels, origin top-left, y down
    bool fromMouse = true;
};

enum class Key { Escape };

struct KeyEvent {
    Key key = Key::Escape;
    bool down = true;
};

// Filled by the window backend or a sim script, emptied by the input system each frame.
class InputQueue {
public:
    void push(const PointerEvent& e) { pointers_.push_back(e); }
    void push(const KeyEvent& e) { keys_.push_back(e); }
    std::vector<PointerEvent>& pointers() { return pointers_; }
    std::vector<KeyEvent>& keys() { return keys_; }
    void clear() {
        pointers_.clear();
        keys_.clear();
    }

private:
    std::vector<PointerEvent> pointers_;
    std::vector<KeyEvent> keys_;
};

// Where a touch lies against what the player sees of an area, in screen pixels: how far from
// its picture (0 on it; its shape where nothing is drawn), whether it is on the area's own
// shape, and how wide that shape is. The input layer grows narrow world areas to a finger's
// size from this and gives a touch to the nearest picture (docs/input.md).
struct TouchReach {
    float distance = 0;
    bool onShape = true;
    float narrowest = std::numeric_limits<float>::infinity();
};

// Something on a scene object that a pointer can hit: a UI widget's rectangle, a collider
// seen through its camera. Gesture recognisers use the hit area of their own object.
class HitArea {
public:
    virtual ~HitArea() = default;
    virtual bool hitsScreenPoint(Vec2 screen) const = 0;
    // Higher is nearer the viewer; UI areas rank above every world area.
    virtual float hitPriority() const = 0;
    // None where the point cannot reach the area at all (outside its camera's viewport, say).
    virtual std::optional<TouchReach> touchReach(Vec2 screen) const {
        if (!hitsScreenPoint(screen)) return std::nullopt;
        return TouchReach{};
    }
};

// World areas narrower than this share of the screen height reach touches up to half the
// difference away from their picture: 144 pixels on a 1080x1920 screen (the 48 dp guideline).
constexpr float kTouchTargetScreenShare = 144.0f / 1920.0f;

// UI hit areas return at least this priority; world areas (colliders) stay below it. A UI
// area always stops the pointer; a world area whose object has nothing that listens to
// pointers lets it through to what lies behind.
constexpr float kUiHitPriority = 1.0e6f;

// A component on the object whose hit area a pointer came down on (a UI widget) hears that
// pointer until it goes up. `over` tells whether it went up over the same hit area.
class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;
    virtual void onPointerDown(const PointerEvent& /*e*/) {}
    virtual void onPointerMove(const PointerEvent& /*e*/) {}
    virtual void onPointerUp(const PointerEvent& /*e*/, bool /*over*/) {}
    virtual void onPointerCancel(const PointerEvent& /*e*/) {}
};

// Drags in screen pixels for UI objects: a drag starts once the pointer has moved more than
// the drag start distance from where it came down (docs/input.md); the first `onDrag`
// carries the whole movement since then, each later one the movement since the last.
class DragReceiver {
public:
    virtual ~DragReceiver() = default;
    virtual void onDragStart(Vec2 /*screenWhereDown*/) {}
    virtual void onDrag(Vec2 /*deltaPixels*/) {}  // x right, y down
    virtual void onDragEnd() {}
};

}  // namespace quillo
