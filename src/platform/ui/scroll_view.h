// A scroll view sits on an object with a clipping panel; dragging moves that object (and so
// its children, the content) while the clip offset moves back, so the window stays put.
// Released, the content glides on with its speed, slowing in game time; then it springs back
// inside the content's bounds. Scroll bars show the position and can set it.
#pragma once

#include <functional>
#include <vector>

#include "core/behaviour.h"
#include "core/callback_list.h"
#include "platform/ui/pointer_listener.h"
#include "platform/ui/ui_space.h"

namespace quillo {

class UiPanel;
class UiProgressBar;

enum class ScrollMovement { Horizontal = 0, Vertical = 1, Unrestricted = 2 };

class UiScrollView : public Behaviour, public UiPointerTarget, public UiPointerListener {
public:
    ScrollMovement movement = ScrollMovement::Horizontal;         // the axes a drag moves the content on
    bool restrictWithinPanel = true;                              // springs back inside the content's bounds
    float momentumAmount = 1;                                     // share of the release speed kept as momentum
    float dampening = 6;  // per second: the momentum falls by e every 1/dampening s
    Ref<UiProgressBar> horizontalScrollBar;                       // bar that follows and drives the x position
    Ref<UiProgressBar> verticalScrollBar;                         // bar that follows and drives the y position
    CallbackList onDragStarted, onDragFinished, onStoppedMoving;  // run as a drag starts, ends, and the content rests

    // Content moves by `delta` (the view's own local units); the clip window stays in place.
    void moveRelative(Vec2 delta);
    // Drags from the pointer, in screen pixels (y down); press(false) ends a drag.
    void press(bool pressed);
    void drag(Vec2 screenDelta);
    // Glides the content by `delta` in game time, then calls `arrived`.
    void springBy(Vec2 delta, float strength, std::function<void()> arrived = {});
    void stopMoving();

    // Scroll bars follow the content ("update position").
    void UpdatePosition();
    // Back to the start of the content (top-left).
    void ResetPosition();
    // Springs back inside the content's bounds when out of them.
    void RestrictWithinBounds();
    void setHorizontalScrollBar(UiProgressBar* bar);
    void setVerticalScrollBar(UiProgressBar* bar);
    // A bar that this view follows changed its value.
    void followBar(const UiProgressBar& bar);

    // In the view's local space: the widgets of the content, and the clip window.
    LocalBox contentBounds() const;
    LocalBox viewBounds() const;
    Vec2 momentum() const { return momentum_; }
    bool isDragging() const { return pressed_ && dragged_; }
    bool isMoving() const { return springing_ || momentum_.x != 0 || momentum_.y != 0; }
    // How far the momentum will still carry the content.
    Vec2 predictedTravel() const;

    // The clip window is the area that takes presses, beneath the content's own widgets.
    bool hitsScreenPoint(Vec2 screen) const override;
    float hitPriority() const override;
    bool catchesPointer() const override { return true; }
    void onUiPress(bool pressed) override { press(pressed); }
    void onUiDrag(Vec2 screenDelta) override { drag(screenDelta); }

    void onStart() override;
    void onFrame() override;

private:
    UiPanel* panel() const;
    Vec2 constrain(Vec2 d) const;
    Vec2 outOfBoundsShift() const;  // how far the view must move to lie inside the content
    void released();

    bool pressed_ = false, dragged_ = false;
    Vec2 frameDrag_, velocity_, momentum_;
    bool springing_ = false;
    Vec2 springLeft_;
    float springStrength_ = 8;
    std::function<void()> springArrived_;
    LocalBox lastContent_;
    // What the content bounds were made from (each content object's local pose, switch and
    // widget boxes), so they are worked out again only when one of those changed.
    mutable std::vector<float> contentKey_;
    mutable std::vector<float> contentScratch_;  // this frame's key, before it is compared
    mutable LocalBox contentCached_;
    mutable bool contentAny_ = false;
};

}  // namespace quillo
