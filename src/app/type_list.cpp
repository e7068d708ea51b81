#include "app/type_list.h"

#include "audio/audio_behaviours.h"
#include "core/core_types.h"
#include "core/registry.h"
#include "platform/audio/audio_types.h"
#include "platform/render/camera.h"

namespace quillo {

// Each layer adds its registration here, engine layers before the game's subsystems so
// that base kinds exist before the kinds built on them.
void registerAllTypes(Registry& registry) {
    registerCoreTypes(registry);
    registerCameraType(registry);
    registerAudioTypes(registry);
    registerAudioBehaviours(registry);
}

}  // namespace quillo
