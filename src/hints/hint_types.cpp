#include "hints/hint_types.h"

#include "core/behaviour.h"
#include "core/registry.h"
#include "core/scene_object.h"
#include "hints/hint.h"
#include "hints/hint_mode_controller.h"

namespace quillo {

void registerHintTypes(Registry& registry) {
    registry.component<HintModeController>("HintModeController")
        .base<Behaviour>()
        .field("inShowMode", &HintModeController::inShowMode);

    registry.component<Hint>("Hint")
        .base<Behaviour>()
        .field("Functions", &Hint::Functions)
        .field("delayTime", &Hint::delayTime)
        .op("StartExcute", &Hint::StartExcute);
}

}  // namespace quillo
