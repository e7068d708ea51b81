// Markers on the main menu's physics objects. `RigidBodyObject` can note a click in the log
// when scene wiring calls it; `MovableTip` marks the tips that can be moved.
#pragma once

#include "core/behaviour.h"
#include "core/log.h"

namespace quillo {

class RigidBodyObject : public Behaviour {
public:
    void Clicked() { log().info("Clicked"); }
};

class MovableTip : public Behaviour {};

}  // namespace quillo
