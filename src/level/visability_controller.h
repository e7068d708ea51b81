// Shows and hides its own scene object; meant for UI bindings.
#pragma once

#include "core/behaviour.h"
#include "core/scene_object.h"

namespace quillo {

class VisabilityController : public Behaviour {
public:
    void Hide() { sceneObject().setActive(false); }
    void Show() { sceneObject().setActive(true); }
};

}  // namespace quillo
