// A 2D hinge joint: pins its own object's body to a connected body (or the fixed world) at
// an anchor, with optional angle limits and a motor. The joint angle is the own body's
// rotation minus the connected body's, counter-clockwise positive, in degrees.
#pragma once

#include "core/component.h"
#include "core/math.h"
#include "core/ref.h"

class b2RevoluteJoint;

namespace quillo {

class PhysicsWorld;
class RigidBody2D;

class HingeJoint2D : public Component {
public:
    Ref<RigidBody2D> connectedBody;  // absent: the fixed world
    Vec2 anchor;                     // in the own object's local coordinates
    Vec2 connectedAnchor;            // in the connected object's local coordinates (world ones without)
    bool enableCollision = false;    // whether the two bodies still collide with each other
    bool useLimits = false;
    float lowerAngle = 0;            // degrees
    float upperAngle = 0;
    bool useMotor = false;
    float motorSpeed = 0;            // degrees per second
    float maxMotorTorque = 10000;

    void setMotor(float speedDegreesPerSecond, float maxTorque);
    void setUseMotor(bool on);
    void setLimits(float lowerDegrees, float upperDegrees);
    void setUseLimits(bool on);
    void setConnectedBody(RigidBody2D* body);

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second
    bool hasJoint() const { return joint_ != nullptr; }

    void onAttached() override;
    void onActivityChanged(bool active) override;
    void onDetached() override;

private:
    friend class PhysicsWorld;
    struct Applied {
        bool useLimits = false, useMotor = false;
        float lower = 0, upper = 0, motorSpeed = 0, maxMotorTorque = 0;
    };
    // Creates the Box2D joint once both bodies exist, and mirrors changed settings into it.
    void apply();
    void destroyJoint();
    void jointGone();  // a body it joined was destroyed
    void unlink();
    PhysicsWorld* physics_ = nullptr;
    Ref<RigidBody2D> ownBody_;  // the body on this object, looked for again once it is gone
    b2RevoluteJoint* joint_ = nullptr;
    const RigidBody2D* builtWith_ = nullptr;  // connected body the joint was made with
    Vec2 builtAnchor_, builtConnectedAnchor_;
    bool builtCollision_ = false;
    bool broken_ = false;  // its connected body was destroyed: no joint to the world instead
    Applied applied_;
    bool active_ = false;
};

}  // namespace quillo
