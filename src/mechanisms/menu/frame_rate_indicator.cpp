#include "mechanisms/menu/frame_rate_indicator.h"

#include "core/world.h"
#include "platform/ui/overlay.h"

namespace quillo {

void FramRateIndicator::onFrame() {
    ++frameCount;
    elapsedTime += world().deltaTime();
    if (elapsedTime >= 1.0f) {
        // The frame that completes the second counts in it; the time beyond it is dropped.
        FrameRate_ = frameCount;
        elapsedTime = 0;
        frameCount = 0;
    }
}

void FramRateIndicator::onOverlay(Overlay& overlay) { overlay.label({0, 0, 200, 200}, Text()); }

}  // namespace quillo
