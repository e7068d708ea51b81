// A conveyor belt: groups of motorised wheels (hinge joints) driven together, with animated
// belt sprites on top. The belt carries what lies on it only through its turning wheels.
#pragma once

#include <vector>

#include "core/behaviour.h"
#include "core/math.h"
#include "core/ref.h"

namespace quillo {

class Animator;
class HingeJoint2D;
class SceneObject;

// Puts one motor speed and torque into every joint of a list (the motor switch stays as the
// content set it).
void driveJoints(const std::vector<Ref<HingeJoint2D>>& joints, float speed, float maxTorque);

// A group of motorised wheels; the layout fields describe how it was assembled.
class WheelGroup : public Behaviour {
public:
    float MotorRadius = 0;
    float StraightPartLength = 0;
    float LeftMargin = 0;
    float startAngle = 0;
    float EndAngle = 0;
    float endRadius = 0;
    Vec2 shift;
    float RotationSpeed = 100;  // signed, degrees per second
    float MaxTorque = 1000;
    std::vector<Ref<HingeJoint2D>> joints;

    void UpdateMotorsSpeed() { driveJoints(joints, RotationSpeed, MaxTorque); }
};

// One wheel group of a belt; the belt overwrites its speed and torque on every update.
class ConveyorBeltPart : public WheelGroup {};

// The same wheel group for a rotating platform; only scene wiring drives it.
class RotatingPlatformMotorGenerator : public WheelGroup {};

class ConveyorBelt : public Behaviour {
public:
    Ref<SceneObject> Leftmotor;
    Ref<SceneObject> Bodypart;
    Ref<SceneObject> Rightmotor;
    int BodyPartsCount = 0;
    float MaxTorque = 1000;
    float RotationSpeed = 100;  // magnitude; the direction gives the sign
    float AnimationSpeed = 1;
    std::vector<Ref<ConveyorBeltPart>> Parts;
    std::vector<Ref<Animator>> animators;

    void MoveForward() { run(1); }
    void MoveBackward() { run(-1); }
    // Speed 0 at full torque: the wheels are held, not left to spin.
    void Stop();
    void UpdateMotorsSpeed();

    float direction() const { return Direction; }

private:
    void run(float direction);
    float Direction = 0;
};

}  // namespace quillo
