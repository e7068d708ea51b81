#include "mechanisms/menu/frame_rate_indicator.h"

#include "core/world.h"
#include "platform/ui/overlay.h"

namespace quillo {

void FramRateIndicator::onFrame() {
    ++frameCount;
    elapsedTime += world().deltaTime();
    // Sixty float sixtieths fall short of 1.0 by a rounding error; without the tolerance a
    // steady 60 fps would read 61.
    constexpr float kTolerance = 1e-4f;
    if (elapsedTime >= 1.0f - kTolerance) {
        // The frame that completes the second counts in it; the time beyond it is dropped.
        FrameRate_ = frameCount;
        elapsedTime = 0;
        frameCount = 0;
    }
}

void FramRateIndicator::onOverlay(Overlay& overlay) { overlay.label({0, 0, 200, 200}, Text()); }

}  // namespace quillo
