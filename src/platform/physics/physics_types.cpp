/*
 * Describes the physics components to the type registry: the names they go by, their base types,
 * and the members that can be read or written by name. Stored settings are given as a member
 * pointer paired with a change method, so that a write by name also reaches the running
 * simulation. Values that live in Box2D, such as a body's velocity or a hinge's angle, go through
 * small getter and setter functions instead, because the component holds no copy to point at.
 */
#include "platform/physics/physics_types.h"

#include "core/type_builder.h"
#include "core/scene_object.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigid_body.h"

namespace quillo {

// The quoted names are the ones scene files use. A C++ member can be renamed without touching
// them, but changing a string breaks the scenes that contain it.
void registerPhysicsTypes(Registry& registry) {
    // A new BodyType2D value needs a name here and a case in toB2(), which otherwise turns it into
    // a dynamic body.
    registry.enumeration<BodyType2D>(
        "BodyType2D", {{"Dynamic", BodyType2D::Dynamic}, {"Kinematic", BodyType2D::Kinematic}, {"Static", BodyType2D::Static}});
    // Writes through the registry (scenes, bindings, scripted calls) tell the component, so
    // that the physics world passes them on to Box2D before its next step.
    registry.component<RigidBody2D>("RigidBody2D")
        .base<Component>()
        .field("bodyType", &RigidBody2D::bodyType_, &RigidBody2D::settingsChanged)
        .field("mass", &RigidBody2D::mass_, &RigidBody2D::settingsChanged)
        .field("useAutoMass", &RigidBody2D::useAutoMass_, &RigidBody2D::settingsChanged)
        .field("gravityScale", &RigidBody2D::gravityScale_, &RigidBody2D::settingsChanged)
        .field("linearDamping", &RigidBody2D::linearDamping_, &RigidBody2D::settingsChanged)
        .field("angularDamping", &RigidBody2D::angularDamping_, &RigidBody2D::settingsChanged)
        .field("fixedRotation", &RigidBody2D::fixedRotation_, &RigidBody2D::settingsChanged)
        .property("velocity", [](const RigidBody2D& b) { return b.velocity(); },
                  [](RigidBody2D& b, Vec2 v) { b.setVelocity(v); })
        .property("angularVelocity", [](const RigidBody2D& b) { return b.angularVelocity(); },
                  [](RigidBody2D& b, float w) { b.setAngularVelocity(w); });

    // Abstract: it holds the fields the concrete colliders share through base<Collider2D>().
    // refresh() marks the collider dirty, and the next sync then destroys and rebuilds its
    // fixtures, so even a change of friction costs a full rebuild.
    registry.abstract<Collider2D>("Collider2D")
        .base<Component>()
        .field("offset", &Collider2D::offset, &Collider2D::refresh)
        .field("friction", &Collider2D::friction_, &Collider2D::refresh)
        .field("bounciness", &Collider2D::bounciness_, &Collider2D::refresh)
        .field("density", &Collider2D::density_, &Collider2D::refresh)
        .field("isTrigger", &Collider2D::isTrigger_, &Collider2D::refresh);
    // This and the three colliders below add just their shape data; offset, material and trigger
    // flag come from Collider2D.
    registry.component<BoxCollider2D>("BoxCollider2D")
        .base<Collider2D>()
        .field("size", &BoxCollider2D::size, &BoxCollider2D::refresh);
    registry.component<CircleCollider2D>("CircleCollider2D")
        .base<Collider2D>()
        .field("radius", &CircleCollider2D::radius, &CircleCollider2D::refresh);
    registry.component<PolygonCollider2D>("PolygonCollider2D")
        .base<Collider2D>()
        .field("points", &PolygonCollider2D::points, &PolygonCollider2D::refresh);
    registry.component<EdgeCollider2D>("EdgeCollider2D")
        .base<Collider2D>()
        .field("points", &EdgeCollider2D::points, &EdgeCollider2D::refresh);

    // The fields are stored settings, while jointAngle and jointSpeed are asked of the joint at
    // the time of reading. The motor switch can be reached in two ways, as the useMotor field and
    // as the SetUseMotor operation.
    registry.component<HingeJoint2D>("HingeJoint2D")
        .base<Component>()
        .field("connectedBody", &HingeJoint2D::connectedBody_, &HingeJoint2D::settingsChanged)
        .field("anchor", &HingeJoint2D::anchor_, &HingeJoint2D::settingsChanged)
        .field("connectedAnchor", &HingeJoint2D::connectedAnchor_, &HingeJoint2D::settingsChanged)
        .field("enableCollision", &HingeJoint2D::enableCollision_, &HingeJoint2D::settingsChanged)
        .field("useLimits", &HingeJoint2D::useLimits_, &HingeJoint2D::settingsChanged)
        .field("lowerAngle", &HingeJoint2D::lowerAngle_, &HingeJoint2D::settingsChanged)
        .field("upperAngle", &HingeJoint2D::upperAngle_, &HingeJoint2D::settingsChanged)
        .field("useMotor", &HingeJoint2D::useMotor_, &HingeJoint2D::settingsChanged)
        .field("motorSpeed", &HingeJoint2D::motorSpeed_, &HingeJoint2D::settingsChanged)
        .field("maxMotorTorque", &HingeJoint2D::maxMotorTorque_, &HingeJoint2D::settingsChanged)
        // Read-only values of the running joint; writes are ignored.
        .readOnly("jointAngle", [](const HingeJoint2D& j) { return j.jointAngle(); })
        .readOnly("jointSpeed", [](const HingeJoint2D& j) { return j.jointSpeed(); })
        .op("SetUseMotor", &HingeJoint2D::setUseMotor);
}

}  // namespace quillo
