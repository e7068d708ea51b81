// A bar with a value from 0 to 1, optionally snapped to a number of steps. Every change
// calls the display update `ForceUpdate` (overridable; the base fills the foreground sprite
// and places the thumb) and runs the change callback list: at once, or with
// `delayActionExcution` on, `delay` seconds of game time after the change. An argument
// written as "$value" in a change entry receives the bar's value of that change.
#pragma once

#include "core/callback_list.h"
#include "core/routine.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"

namespace quillo {

class UiScrollView;

class UiProgressBar : public UiWidget {
public:
    float value = 0;                   // the share shown, 0 to 1
    int numberOfSteps = 0;             // 0 or 1: continuous
    CallbackList onChange;             // run when the value changes
    bool delayActionExcution = false;  // `onChange` runs `delay` later instead of at once
    float delay = 0;                   // seconds of game time
    Ref<UiSprite> foreground;          // filled to the value
    Ref<SceneObject> thumb;            // moved along the bar's box
    bool vertical = false;             // the value grows upwards instead of rightwards

    float Value() const { return value; }
    // Clamps to 0..1 and snaps to the steps; a change updates the display and runs the list.
    void setValue(float v);
    float snapped(float v) const;

    virtual void ForceUpdate();

    // Set by a scroll view that this bar follows and drives.
    void followScrollView(UiScrollView* view);
    // A value set by the scroll view itself: no move back to the view.
    void setValueFromView(float v);

    void onAttached() override;

protected:
    // The bar's own display: the foreground's fill and the thumb's place.
    void updateDisplay();
    // The value a screen point stands for, along the bar.
    float valueAt(Vec2 screen) const;

private:
    void runChange(float changedTo) const;
    Routine runChangeLater(float seconds, float changedTo);

    Ref<UiScrollView> view_;
    bool fromView_ = false;
};

}  // namespace quillo
