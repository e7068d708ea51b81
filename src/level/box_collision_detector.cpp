/*
 * Credits each toy that enters the zone to the level manager, then takes it out of play.
 */
#include "level/box_collision_detector.h"

#include "core/log.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "level/goal_layers.h"
#include "level/level_manager.h"

namespace quillo {

void BoxCollisionDetector::onStart() {
    if (!levelManager) levelManager = LevelManager::manager;
    if (!levelManager) log().info("No Level manager assigned");
}

void BoxCollisionDetector::onTriggerEnter(Component& otherCollider) {
    if (!isOnToyLayer(otherCollider)) return;
    // Looked up again in case no manager was registered at the start; without one the toy is still
    // taken, but not counted.
    if (!levelManager) levelManager = LevelManager::manager;
    if (levelManager) levelManager->CollectedToys += 1;
    SceneObject& toy = otherCollider.sceneObject();
    if (DestroyToy) world().destroy(toy);
    else toy.setLayer(defaultLayer(world()));
}

}  // namespace quillo
