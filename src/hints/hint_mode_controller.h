// The hint-mode marker: one per level scene, on a root object of its own. The first marker
// registers itself; while a registered marker still exists (carried over a reload during a
// hint run), each new scene's marker removes its own object.
#pragma once

#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class HintModeController : public Behaviour {
public:
    // The registered marker, shared by all scenes; reads as absent once destroyed.
    static Ref<HintModeController> CurrentMode;

    bool inShowMode = false;  // a hint run is in progress

    void onCreate() override;

    // The registered marker, or null when there is none or it is on its way out.
    static HintModeController* registered();
};

}  // namespace quillo
