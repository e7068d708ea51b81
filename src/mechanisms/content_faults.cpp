/*
 * Builds the error line for absent content and finds the body that moves an object.
 */
#include "mechanisms/content_faults.h"

#include <string>

#include "core/behaviour.h"
#include "core/log.h"
#include "core/scene_object.h"
#include "core/type_info.h"
#include "platform/physics/rigid_body.h"

namespace quillo {

void reportMissing(const Behaviour& who, std::string_view what) {
    // A behaviour without type information is still reported, under the general name.
    std::string kind = who.type() ? who.type()->name : std::string("Behaviour");
    who.log().error(kind + " on '" + who.sceneObject().path() + "': missing " + std::string(what) +
                    "; it stays idle");
}

RigidBody2D* movingBodyOf(const SceneObject& object) {
    // Starts at the object itself and gives null once the root has no body either.
    for (const SceneObject* o = &object; o; o = o->transform().parent())
        if (auto* body = o->getComponent<RigidBody2D>()) return body;
    return nullptr;
}

}  // namespace quillo
