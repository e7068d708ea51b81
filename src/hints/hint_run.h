// Whether the loaded level runs as a hint run: the registered hint-mode marker has its show
// flag on. The level controller takes its mode from the same marker, and is what starts one.
#pragma once

#include "core/behaviour.h"
#include "core/ref.h"
#include "hints/hint_mode_controller.h"

namespace quillo {

// What reloads the level as a hint run: the level controller, which sets itself here on
// creation. The hint panel reaches it through this, as the level sits above the hints.
class HintRunStarter : public Behaviour {
public:
    // The one of the level scene created last; absent outside a level.
    static Ref<HintRunStarter> current;
    virtual void StartHint() = 0;
};

inline bool isHintRun() {
    const HintModeController* marker = HintModeController::registered();
    return marker && marker->inShowMode;
}

}  // namespace quillo
