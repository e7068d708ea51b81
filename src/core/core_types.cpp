#include "core/core_types.h"

#include "core/behaviour.h"
#include "core/type_builder.h"
#include "core/scene_object.h"

namespace quillo {

void registerCoreTypes(Registry& registry) {
    // Callback entries may switch objects and components on and off.
    registry.abstract<SceneObject>("SceneObject")
        .op("SetActive", static_cast<void (SceneObject::*)(bool)>(&SceneObject::setActive));
    registry.abstract<Component>("Component")
        .op("SetEnabled", static_cast<void (Component::*)(bool)>(&Component::setEnabled));
    registry.abstract<Behaviour>("Behaviour").base<Component>();
}

}  // namespace quillo
