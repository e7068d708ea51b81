#include "progress/dotted_scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "core/scene_object.h"

namespace quillo {

void DottedcrollBarDot::Select() {
    if (SceneObject* s = SelectionSprite.get()) s->setActive(true);
}

void DottedcrollBarDot::Deselct() {
    if (SceneObject* s = SelectionSprite.get()) s->setActive(false);
}

void DottedScrollBar::ForceUpdate() {
    const auto dotCount = static_cast<std::int32_t>(Dots.size());
    if (dotCount == 0 || currentActiveDot >= dotCount) return;
    if (std::fabs(value - lastValue) <= 0.1f) return;
    if (DottedcrollBarDot* dot = Dots[static_cast<size_t>(currentActiveDot)].get()) dot->Deselct();
    // nearbyint rounds halves to the even neighbour. Content with fewer dots than steps (or a
    // continuous bar) is a content fault; it keeps to the dots there are rather than
    // running past them.
    float steps = static_cast<float>(numberOfSteps - 1);
    auto index = static_cast<std::int32_t>(std::nearbyint(value * steps));
    currentActiveDot = std::clamp(index, 0, dotCount - 1);
    if (DottedcrollBarDot* dot = Dots[static_cast<size_t>(currentActiveDot)].get()) dot->Select();
    updateDisplay();
    lastValue = value;
}

}  // namespace quillo
