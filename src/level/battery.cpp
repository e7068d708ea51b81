#include "level/battery.h"

#include "audio/sound_manager.h"
#include "core/log.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "level/goal_layers.h"
#include "level/level_manager.h"
#include "platform/physics/collider.h"

namespace quillo {

void Battery::onStart() {
    if (!levelManager) levelManager = world().findFirst<LevelManager>();
    if (!levelManager) log().info("Can not find an object with Level Manager script attached");
}

void Battery::onTriggerEnter(Component& otherCollider) {
    if (collected || !isOnToyLayer(otherCollider)) return;
    if (SoundManager* sound = SoundManager::instance(world())) sound->PlaySoundEffectOneShoot(BatterySound);
    // A controller that was missing at the start may be there now; without one the battery
    // is still taken, counted nowhere.
    if (!levelManager) levelManager = LevelManager::manager;
    if (levelManager) levelManager->powerup += 1;
    collected = true;
    if (auto* collider = sceneObject().getComponent<Collider2D>()) collider->setEnabled(false);
    startRoutine(DestroyLater());
}

Routine Battery::DestroyLater() {
    co_await wait(0.1);
    world().destroy(sceneObject());
}

}  // namespace quillo
