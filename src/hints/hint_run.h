// Whether the loaded level runs as a hint run: the registered hint-mode marker has its show
// flag on. The level controller takes its mode from the same marker.
#pragma once

#include "hints/hint_mode_controller.h"

namespace quillo {

inline bool isHintRun() {
    const HintModeController* marker = HintModeController::registered();
    return marker && marker->inShowMode;
}

}  // namespace quillo
