#include "app/type_list.h"

#include "core/core_types.h"
#include "core/registry.h"
#include "platform/input/input_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/camera.h"

namespace quillo {

// Each layer adds its registration here, engine layers before the game's subsystems so
// that base kinds exist before the kinds built on them.
void registerAllTypes(Registry& registry) {
    registerCoreTypes(registry);
    registerCameraType(registry);
    registerPhysicsTypes(registry);
    registerInputTypes(registry);
}

}  // namespace quillo
