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
    Ref<SceneObject> Leftmotor;
    Ref<SceneObject> Bodypart;
    Ref<SceneObject> Rightmotor;
    int32_t BodyPartsCount = 0;
};

class Platform : public BeltLayout {};
class AutoSeer : public BeltLayout {};

class RotatingSeer : public BeltLayout {
public:
    float motorRadius = 0.1f;
    int32_t motorsNumber = 10;
    float Speed = 100;
    float currentSpeed() const { return currentSpeed_; }

private:
    float currentSpeed_ = 100;
};

}  // namespace quillo
