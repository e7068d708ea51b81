// Drops a random number of boxes from an object template at random x along one height, one
// after the other: shared by the stick's level toy and the main menu's box generator.
#pragma once

#include <cstdint>
#include <string>

#include "core/asset_ref.h"
#include "core/routine.h"

namespace quillo {

class Behaviour;

struct BoxDrop {
    TemplateRef box;                     // the box to drop; it carries a rigid body
    float xMin = 0, xMax = 0, y = 0;     // where boxes appear: x between xMin and xMax, at height y, world units
    int32_t minCount = 0, maxCount = 0;  // how many boxes: minCount included, maxCount excluded
    float secondsBetween = 0;            // game seconds between two boxes
};

// The routine of `owner`. A template that cannot be made or has no RigidBody2D is reported
// once through `faulted` and ends the routine; later routines of that owner drop nothing.
Routine dropBoxes(Behaviour& owner, BoxDrop drop, bool& faulted);

}  // namespace quillo
