// The goal zone: every toy that enters adds one to the level's `CollectedToys` and is then
// destroyed, or (with `DestroyToy` off) moved to the layer "Default" so it is counted once.
#pragma once

#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class LevelManager;

class BoxCollisionDetector : public Behaviour {
public:
    Ref<LevelManager> levelManager;  // controller credited; none: `LevelManager::manager`
    bool DestroyToy = true;          // a counted toy is destroyed; off: moved to the layer "Default"

    void onStart() override;
    void onTriggerEnter(Component& otherCollider) override;
};

}  // namespace quillo
