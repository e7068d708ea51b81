// The widget side of pointer input. The input system hands every pointer event here first;
// the topmost UI target under a press takes that pointer until it is released (press,
// release, click; drag start, drag moves in screen pixels, drag end), and mouse moves
// without a press drive hover looks. Objects outside the UI that carry a pointer listener
// and a hit area get the same notifications when no widget is hit.
#pragma once

#include <vector>

#include "core/ref.h"
#include "platform/input/pointer.h"

namespace quillo {

class Component;
class World;

class UiPointerDispatcher {
public:
    // Movement, in screen pixels from the press, after which a press becomes a drag.
    float mouseDragThreshold = 5;
    float touchDragThreshold = 15;

    // True when the UI took the event (the world's gestures must not see it).
    bool dispatch(World& world, const PointerEvent& e);
    void reset();

private:
    struct Press {
        int pointerId;
        Ref<Component> target;
        Vec2 start, last;
        bool dragging = false;
        bool fromMouse = true;
    };
    Component* topmostAt(World& world, Vec2 screen) const;
    void updateHover(Component* now);

    std::vector<Press> presses_;
    Ref<Component> hovered_;
};

}  // namespace quillo
