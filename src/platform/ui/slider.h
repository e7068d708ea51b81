// A slider: a progress bar the pointer drives. A press or drag on its box sets the value
// from where the pointer is along it (snapped to its steps).
#pragma once

#include "platform/ui/progress_bar.h"

namespace quillo {

class UiSlider : public UiProgressBar {
public:
    bool catchesPointer() const override { return true; }
    bool isControl() const override { return true; }
    void pointerDown(Vec2 screen) override { setValue(valueAt(screen)); }
    void pointerMove(Vec2 screen, bool) override { setValue(valueAt(screen)); }
};

// A scroll bar: a slider whose thumb (`barSize`, a fraction of its length) shows how much of
// a scroll view's content is in view; scroll views drive it and follow it.
class UiScrollBar : public UiSlider {
public:
    float barSize = 0.25f;  // thumb length, a share of the bar, 0 to 1

    void setBarSize(float s) { barSize = s < 0 ? 0 : (s > 1 ? 1 : s); }
};

}  // namespace quillo
