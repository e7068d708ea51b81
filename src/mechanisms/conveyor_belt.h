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
    float MotorRadius = 0;         // layout: radius of the wheels, world units; not read at run time
    float StraightPartLength = 0;  // layout: length of the straight run, world units; not read at run time
    float LeftMargin = 0;          // layout: room before the first wheel, world units; not read at run time
    float startAngle = 0;          // layout: angle where the wheels begin, degrees; not read at run time
    float EndAngle = 0;            // layout: angle where they end, degrees; not read at run time
    float endRadius = 0;           // layout: radius of the end wheels, world units; not read at run time
    Vec2 shift;                    // layout: offset of the group, world units; not read at run time
    float RotationSpeed = 100;     // hinge-motor speed given to every joint, signed, degrees per second
    float MaxTorque = 1000;        // the most torque each joint's motor may use, newton metres
    std::vector<Ref<HingeJoint2D>> joints;  // the wheels' joints, set in the scene

    void UpdateMotorsSpeed() { driveJoints(joints, RotationSpeed, MaxTorque); }
};

// One wheel group of a belt; the belt overwrites its speed and torque on every update.
class ConveyorBeltPart : public WheelGroup {};

// The same wheel group for a rotating platform; only scene wiring drives it.
class RotatingPlatformMotorGenerator : public WheelGroup {};

class ConveyorBelt : public Behaviour {
public:
    Ref<SceneObject> Leftmotor;   // layout: the left end wheel; not read at run time
    Ref<SceneObject> Bodypart;    // layout: the piece repeated along the belt; not read at run time
    Ref<SceneObject> Rightmotor;  // layout: the right end wheel; not read at run time
    int BodyPartsCount = 0;       // layout: how many pieces repeat; not read at run time
    float MaxTorque = 1000;       // torque limit handed to every part, newton metres
    float RotationSpeed = 100;    // wheel speed handed to every part, degrees per second; the direction gives the sign
    float AnimationSpeed = 1;     // playback speed of the belt's animators while it runs (1: as drawn)
    std::vector<Ref<ConveyorBeltPart>> Parts;  // the wheel groups it drives, in this order
    std::vector<Ref<Animator>> animators;      // the animators that draw the moving belt

    void MoveForward() { run(1); }
    void MoveBackward() { run(-1); }
    // Speed 0 at full torque: the wheels are held, not left to spin.
    void Stop();
    void UpdateMotorsSpeed();

    float direction() const { return Direction; }

private:
    void run(float direction);
    float Direction = 0;  // +1 forwards, -1 backwards, 0 stopped
};

}  // namespace quillo
