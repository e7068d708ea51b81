// Construction data of belt machines: which objects a belt was assembled from. Nothing
// reads these at run time.
#pragma once

#include <cstdint>

#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class SceneObject;

// The fields all three records share.
class BeltLayout : public Behaviour {
public:
    Ref<SceneObject> Leftmotor;   // the left end wheel it was built from
    Ref<SceneObject> Bodypart;    // the piece repeated along it
    Ref<SceneObject> Rightmotor;  // the right end wheel
    int32_t BodyPartsCount = 0;   // how many pieces repeat
};

class Platform : public BeltLayout {};
class AutoSeer : public BeltLayout {};

class RotatingSeer : public BeltLayout {
public:
    float motorRadius = 0.1f;   // radius of its wheels, world units
    int32_t motorsNumber = 10;  // how many wheels it was built with
    float Speed = 100;          // wheel speed it was built for, degrees per second
    float currentSpeed() const { return currentSpeed_; }

private:
    float currentSpeed_ = 100;
};

}  // namespace quillo
