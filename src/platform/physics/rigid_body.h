// A 2D rigid body on a scene object: the Box2D body that its own colliders (and those of
// children without a body of their own) belong to. Its settings are scene values, changed
// through the setters (or the registry), which the physics world mirrors into Box2D before
// the next step.
#pragma once

#include <cstdint>

#include "core/component.h"
#include "core/math.h"

class b2Body;

namespace quillo {

class PhysicsWorld;
class Registry;

enum class BodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
int toB2(BodyType2D type);  // b2BodyType

class RigidBody2D : public Component {
public:
    BodyType2D bodyType() const { return bodyType_; }
    void setBodyType(BodyType2D type);  // at once, not at the next step
    float mass() const { return mass_; }  // used unless useAutoMass: then the colliders' density decides
    void setMass(float mass) { mass_ = mass; settingsChanged(); }
    bool useAutoMass() const { return useAutoMass_; }
    void setUseAutoMass(bool on) { useAutoMass_ = on; settingsChanged(); }
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale) { gravityScale_ = scale; settingsChanged(); }
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping) { linearDamping_ = damping; settingsChanged(); }
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float damping) { angularDamping_ = damping; settingsChanged(); }
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool on) { fixedRotation_ = on; settingsChanged(); }

    // Velocity in world units per second; angular velocity in degrees per second, CCW.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    bool isKinematic() const { return bodyType_ == BodyType2D::Kinematic; }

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
    void checkContent(std::vector<FieldFault>& faults) const override;

private:
    friend class PhysicsWorld;
    friend void registerPhysicsTypes(Registry& registry);
    template <class>
    friend class PendingSet;
    BodyType2D bodyType_ = BodyType2D::Dynamic;  // "bodyType": dynamic, kinematic or static
    float mass_ = 1;                             // "mass": kg, unless `useAutoMass`
    bool useAutoMass_ = false;                   // "useAutoMass": mass from the colliders' density and area
    float gravityScale_ = 1;                     // "gravityScale": share of the world's gravity
    float linearDamping_ = 0;                    // "linearDamping": velocity lost, per second
    float angularDamping_ = 0.05f;               // "angularDamping": spin lost, per second
    bool fixedRotation_ = false;                 // "fixedRotation": never turns

    void settingsChanged();  // the physics world applies them before its next step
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
    bool pending_ = false;  // waits in the physics world's list of changed bodies
    bool active_ = false;
};

}  // namespace quillo
