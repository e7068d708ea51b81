// A frame-rate read-out for testing: counts the frames of each second of game time and
// shows the last full count as "FrameRate:<n>" in the overlay's top-left corner.
#pragma once

#include <cstdint>
#include <string>

#include "core/behaviour.h"

namespace quillo {

class FramRateIndicator : public Behaviour {
public:
    std::int32_t FrameRate() const { return FrameRate_; }
    std::string Text() const { return "FrameRate:" + std::to_string(FrameRate_); }

    void onFrame() override;
    void onOverlay(Overlay& overlay) override;

private:
    float elapsedTime = 0;
    std::int32_t frameCount = 0;
    std::int32_t FrameRate_ = 0;
};

}  // namespace quillo
