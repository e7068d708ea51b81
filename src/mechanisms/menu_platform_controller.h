// The main menu's pushing platform: whatever touches it is sent left at a fixed speed every
// frame while it sweeps.
#pragma once

#include <vector>

#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class SceneObject;

class MainMenuPlatformController : public Behaviour {
public:
    static constexpr float kPushSpeed = -2.5f;  // world units per second in x

    void onFrame() override;
    void onContactEnter(Component& otherCollider) override;
    void onContactExit(Component& otherCollider) override;

    void ToggleSweepState() { sweep = !sweep; }
    void BeginSweep() { sweep = true; }
    void EndSweep() { sweep = false; }

    bool sweeping() const { return sweep; }
    const std::vector<Ref<SceneObject>>& touching() const { return contactObjects; }

private:
    std::vector<Ref<SceneObject>> contactObjects;  // one entry per contact that began
    bool sweep = true;  // whether touching objects are pushed
};

}  // namespace quillo
