// A battery pickup (a trigger zone): the first toy to touch it plays its sound, adds one to
// the level's `powerup`, switches the zone off and the battery is gone 0.1 s later.
#pragma once

#include "core/asset_ref.h"
#include "core/behaviour.h"
#include "core/ref.h"
#include "core/routine.h"

namespace quillo {

class LevelManager;

class Battery : public Behaviour {
public:
    Ref<LevelManager> levelManager;  // controller credited; none: the scene's level controller
    AudioClipRef BatterySound;       // played once when a toy picks it up

    bool isCollected() const { return collected; }

    void onStart() override;
    void onTriggerEnter(Component& otherCollider) override;

private:
    Routine DestroyLater();
    bool collected = false;
};

}  // namespace quillo
