// A 2D hinge joint: pins its own object's body to a connected body (or the fixed world) at
// an anchor, with optional angle limits and a motor. The joint angle is the own body's
// rotation minus the connected body's, counter-clockwise positive, in degrees. Changed
// settings reach Box2D before the next physics step.
#pragma once

#include "core/component.h"
#include "core/math.h"
#include "core/ref.h"

class b2RevoluteJoint;

namespace quillo {

class PhysicsWorld;
class Registry;
class RigidBody2D;

class HingeJoint2D : public Component {
public:
    RigidBody2D* connectedBody() const;  // absent: the fixed world
    void setConnectedBody(RigidBody2D* body);
    Vec2 anchor() const { return anchor_; }  // in the own object's local coordinates
    void setAnchor(Vec2 anchor) { anchor_ = anchor; settingsChanged(); }
    // In the connected object's local coordinates (world ones without).
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 anchor) { connectedAnchor_ = anchor; settingsChanged(); }
    // Whether the two bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on) { enableCollision_ = on; settingsChanged(); }
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on) { useLimits_ = on; settingsChanged(); }
    float lowerAngle() const { return lowerAngle_; }  // degrees
    float upperAngle() const { return upperAngle_; }
    void setLimits(float lowerDegrees, float upperDegrees);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on) { useMotor_ = on; settingsChanged(); }
    float motorSpeed() const { return motorSpeed_; }  // degrees per second
    float maxMotorTorque() const { return maxMotorTorque_; }
    void setMotor(float speedDegreesPerSecond, float maxTorque);

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second
    bool hasJoint() const { return joint_ != nullptr; }

    void onAttached() override;
    void onActivityChanged(bool active) override;
    void onDetached() override;
    void checkContent(std::vector<FieldFault>& faults) const override;

private:
    friend class PhysicsWorld;
    friend void registerPhysicsTypes(Registry& registry);
    template <class>
    friend class PendingSet;
    Ref<RigidBody2D> connectedBody_;  // "connectedBody": none is the fixed world
    Vec2 anchor_;                     // "anchor": in the own body's local coordinates, world units
    Vec2 connectedAnchor_;            // "connectedAnchor": in the connected body's (or the world's)
    bool enableCollision_ = false;    // "enableCollision": the two bodies still collide
    bool useLimits_ = false;          // "useLimits": the angle is held within the limits
    float lowerAngle_ = 0;            // "lowerAngle": degrees, counter-clockwise
    float upperAngle_ = 0;            // "upperAngle": degrees
    bool useMotor_ = false;           // "useMotor": drives the angle at `motorSpeed`
    float motorSpeed_ = 0;            // "motorSpeed": degrees per second
    float maxMotorTorque_ = 10000;    // "maxMotorTorque": newton metres

    void settingsChanged();  // the physics world applies them before its next step
    struct Applied {
        bool useLimits = false, useMotor = false;
        float lower = 0, upper = 0, motorSpeed = 0, maxMotorTorque = 0;
    };
    // Creates the Box2D joint once both bodies exist, and mirrors changed settings into it.
    // False while it still waits for a body.
    bool apply();
    void applyChangedSettings();
    void destroyJoint();
    void jointGone();  // a body it joined was destroyed
    void unlink();
    PhysicsWorld* physics_ = nullptr;
    Ref<RigidBody2D> ownBody_;  // the body on this object, looked for again once it is gone
    b2RevoluteJoint* joint_ = nullptr;
    Ref<RigidBody2D> builtWith_;  // connected body the joint was made with
    Vec2 builtAnchor_, builtConnectedAnchor_;
    bool builtCollision_ = false;
    bool broken_ = false;  // its connected body was destroyed: no joint to the world instead
    Applied applied_;
    bool pending_ = false;  // waits in the physics world's list of changed joints
    bool active_ = false;
};

}  // namespace quillo
