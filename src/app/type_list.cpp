#include "app/type_list.h"

#include "core/core_types.h"
#include "core/registry.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_types.h"

namespace quillo {

// Each layer adds its registration here, engine layers before the game's subsystems so
// that base kinds exist before the kinds built on them.
void registerAllTypes(Registry& registry) {
    registerCoreTypes(registry);
    registerCameraType(registry);
    registerUiTypes(registry);
}

}  // namespace quillo
