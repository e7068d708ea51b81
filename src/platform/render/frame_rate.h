// The frame rate the game asks of the window backend (a world service). Zero or less means
// no cap beyond the display's own refresh.
#pragma once

namespace quillo {

struct TargetFrameRate {
    int framesPerSecond = 60;
};

}  // namespace quillo
