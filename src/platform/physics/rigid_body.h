// A 2D rigid body on a scene object: the Box2D body that its own colliders (and those of
// children without a body of their own) belong to. Its fields are scene values; the physics
// world mirrors changes of them into Box2D before each step.
#pragma once

#include <cstdint>

#include "core/component.h"
#include "core/math.h"

class b2Body;

namespace quillo {

class PhysicsWorld;

enum class BodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
int toB2(BodyType2D type);  // b2BodyType

class RigidBody2D : public Component {
public:
    BodyType2D bodyType = BodyType2D::Dynamic;
    float mass = 1;             // used unless useAutoMass: then the colliders' density decides
    bool useAutoMass = false;
    float gravityScale = 1;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool fixedRotation = false;

    // Velocity in world units per second; angular velocity in degrees per second, CCW.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    void setBodyType(BodyType2D type);
    bool isKinematic() const { return bodyType == BodyType2D::Kinematic; }

    void addForce(Vec2 force);
    void addImpulse(Vec2 impulse);
    // The body's pose as Box2D holds it (the transform follows after each step).
    Vec2 position() const;
    float rotation() const;
    bool isAwake() const;
    void wakeUp();

    b2Body* body() const { return body_; }

    void onAttached() override;
    void onActivityChanged(bool active) override;
    void onDetached() override;
    void addToDump(nlohmann::ordered_json& objectEntry) const override;

private:
    friend class PhysicsWorld;
    struct Applied {
        BodyType2D bodyType = BodyType2D::Dynamic;
        float mass = -1;
        bool useAutoMass = false;
        float gravityScale = 1, linearDamping = 0, angularDamping = 0;
        bool fixedRotation = false;
    };
    void applySettings();  // mirrors changed fields into the body
    void applyMass();
    void unlink() { body_ = nullptr; physics_ = nullptr; }
    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    Applied applied_;
    uint64_t poseRevision_ = ~0ull;  // transform revision last matched to the body
    bool massDirty_ = true;
    bool active_ = false;
};

}  // namespace quillo
