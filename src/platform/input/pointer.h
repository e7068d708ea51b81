// Raw input as the backends and sim scripts deliver it, and the small interfaces through
// which the input layer reaches what can be pointed at (UI widgets, colliders).
#pragma once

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

// Something on a scene object that a pointer can hit: a UI widget's rectangle, a collider
// seen through its camera. Gesture recognisers use the hit area of their own object.
class HitArea {
public:
    virtual ~HitArea() = default;
    virtual bool hitsScreenPoint(Vec2 screen) const = 0;
    // Higher is nearer the viewer; UI areas rank above every world area.
    virtual float hitPriority() const = 0;
};

}  // namespace quillo
