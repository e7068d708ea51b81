#include "hints/hint_mode_controller.h"

#include "core/log.h"
#include "core/scene_object.h"
#include "core/world.h"

namespace quillo {

Ref<HintModeController> HintModeController::CurrentMode;

HintModeController* HintModeController::registered() {
    HintModeController* current = CurrentMode.get();
    // An object already doomed this frame counts as gone, so its successor can register.
    if (current && current->sceneObject().destroyPending()) return nullptr;
    return current;
}

void HintModeController::onCreate() {
    if (registered()) {
        log().info("Destroying current hint mode");
        world().destroy(sceneObject());
        return;
    }
    CurrentMode = this;
}

}  // namespace quillo
