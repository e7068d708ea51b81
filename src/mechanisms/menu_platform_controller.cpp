/*
 * Keeps a list of the objects in contact and, while sweeping, overwrites the x velocity of their
 * bodies each frame.
 */
#include "mechanisms/menu_platform_controller.h"

#include <algorithm>

#include "core/scene_object.h"
#include "mechanisms/content_faults.h"
#include "platform/physics/rigid_body.h"

namespace quillo {

void MainMenuPlatformController::onFrame() {
    // Objects destroyed while listed left without a notice.
    std::erase_if(contactObjects, [](const Ref<SceneObject>& o) { return !o; });
    // The list is kept up while not sweeping too, so a sweep begun later also pushes what already
    // rests there.
    if (!sweep) return;
    for (auto& object : contactObjects)
        if (RigidBody2D* body = movingBodyOf(*object)) body->setVelocity({kPushSpeed, body->velocity().y});
}

void MainMenuPlatformController::onContactEnter(Component& otherCollider) {
    contactObjects.emplace_back(&otherCollider.sceneObject());
}

void MainMenuPlatformController::onContactExit(Component& otherCollider) {
    SceneObject* object = &otherCollider.sceneObject();
    // An object touching with two colliders has two entries; one exit removes one of them, so it
    // stays listed until the second contact ends.
    auto it = std::find_if(contactObjects.begin(), contactObjects.end(),
                           [object](const Ref<SceneObject>& o) { return o.get() == object; });
    if (it != contactObjects.end()) contactObjects.erase(it);
}

}  // namespace quillo
