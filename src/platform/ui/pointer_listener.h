// How pointers reach UI pieces. Behaviours implement UiPointerListener to hear about presses,
// clicks and drags on their own scene object; widgets and scroll views implement
// UiPointerTarget, the side the UI dispatcher hit-tests and drives.
#pragma once

#include "core/math.h"
#include "platform/input/pointer.h"

namespace quillo {

// UI hit areas rank above every world hit area; panel and widget depth add to this.
constexpr float kUiHitPriorityBase = 1.0e6f;

class UiPointerListener {
public:
    virtual ~UiPointerListener() = default;
    virtual void onUiPress(bool /*pressed*/) {}
    virtual void onUiClick() {}
    virtual void onUiDragStart() {}
    // Movement since the previous drag notification, in screen pixels (y down).
    virtual void onUiDrag(Vec2 /*screenDelta*/) {}
    virtual void onUiDragEnd() {}
};

class UiPointerTarget : public HitArea {
public:
    // Whether a press here is taken at all (a disabled button's touch area is off).
    virtual bool catchesPointer() const = 0;
    virtual void pointerDown(Vec2 /*screen*/) {}
    virtual void pointerMove(Vec2 /*screen*/, bool /*dragging*/) {}
    virtual void pointerUp(bool /*inside*/) {}
    virtual void pointerClick() {}
    virtual void hoverChanged(bool /*hovered*/) {}
};

}  // namespace quillo
