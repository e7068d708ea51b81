// Hides a scene object when the scene starts, shows it `EnableObjectAt` seconds of game time
// later and hides it again `DisableObjectAt` seconds after the scene start.
#pragma once

#include <cstdint>

#include "core/behaviour.h"
#include "core/ref.h"
#include "core/routine.h"

namespace quillo {

class TimedObjectsController : public Behaviour {
public:
    enum class ObjectState : std::int32_t { Enabled = 0, Disabeled = 1 };

    float EnableObjectAt = 0;          // game seconds after the scene starts at which the object is shown
    float DisableObjectAt = 1000;      // game seconds after the scene starts at which it is hidden
    Ref<SceneObject> controlledObject;  // the object shown and hidden; none: its own, stored here at the start

    void onStart() override;
    // A hidden controller runs no timers: they end with its activity.
    void onDisable() override { stopAllRoutines(); }

    ObjectState state() const { return State; }

private:
    Routine ShowAfter(float seconds);
    Routine HideAfter(float seconds);

    ObjectState State = ObjectState::Enabled;
};

}  // namespace quillo
