/*
 * Both zones react to the object that owns the entering collider, one at once and the other
 * through a timed routine.
 */
#include "level/kill_and_replay_zones.h"

#include "core/scene_object.h"
#include "core/world.h"
#include "level/goal_layers.h"
#include "level/level_manager.h"

namespace quillo {

void ObjectDestroyer::onTriggerEnter(Component& otherCollider) { world().destroy(otherCollider.sceneObject()); }

void ReplayWhenObjectsTouchMe::onTriggerEnter(Component& otherCollider) {
    SceneObject& body = otherCollider.sceneObject();
    if (!layersToDetect.contains(body.layer())) return;
    // A mask without the default layer no longer matches this body, so touching again starts no
    // second countdown.
    body.setLayer(defaultLayer(world()));
    startRoutine(ReloadAfter(ReplayAfterSeconds));
}

Routine ReplayWhenObjectsTouchMe::ReloadAfter(float seconds) {
    co_await wait(seconds);
    if (LevelManager* level = LevelManager::manager.get()) level->Reload();
}

}  // namespace quillo
