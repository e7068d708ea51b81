#include "platform/physics/physics_types.h"

#include "core/registry.h"
#include "core/scene_object.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigid_body.h"

namespace quillo {

void registerPhysicsTypes(Registry& registry) {
    registry.enumeration<BodyType2D>(
        "BodyType2D", {{"Dynamic", BodyType2D::Dynamic}, {"Kinematic", BodyType2D::Kinematic}, {"Static", BodyType2D::Static}});
    registry.component<RigidBody2D>("RigidBody2D")
        .base<Component>()
        .field("bodyType", &RigidBody2D::bodyType)
        .field("mass", &RigidBody2D::mass)
        .field("useAutoMass", &RigidBody2D::useAutoMass)
        .field("gravityScale", &RigidBody2D::gravityScale)
        .field("linearDamping", &RigidBody2D::linearDamping)
        .field("angularDamping", &RigidBody2D::angularDamping)
        .field("fixedRotation", &RigidBody2D::fixedRotation)
        .property("velocity", [](const RigidBody2D& b) { return b.velocity(); },
                  [](RigidBody2D& b, Vec2 v) { b.setVelocity(v); })
        .property("angularVelocity", [](const RigidBody2D& b) { return b.angularVelocity(); },
                  [](RigidBody2D& b, float w) { b.setAngularVelocity(w); });

    registry.abstract<Collider2D>("Collider2D")
        .base<Component>()
        .field("offset", &Collider2D::offset)
        .field("friction", &Collider2D::friction)
        .field("bounciness", &Collider2D::bounciness)
        .field("density", &Collider2D::density)
        .field("isTrigger", &Collider2D::isTrigger);
    registry.component<BoxCollider2D>("BoxCollider2D").base<Collider2D>().field("size", &BoxCollider2D::size);
    registry.component<CircleCollider2D>("CircleCollider2D").base<Collider2D>().field("radius", &CircleCollider2D::radius);
    registry.component<PolygonCollider2D>("PolygonCollider2D")
        .base<Collider2D>()
        .field("points", &PolygonCollider2D::points);
    registry.component<EdgeCollider2D>("EdgeCollider2D").base<Collider2D>().field("points", &EdgeCollider2D::points);

    registry.component<HingeJoint2D>("HingeJoint2D")
        .base<Component>()
        .field("connectedBody", &HingeJoint2D::connectedBody)
        .field("anchor", &HingeJoint2D::anchor)
        .field("connectedAnchor", &HingeJoint2D::connectedAnchor)
        .field("enableCollision", &HingeJoint2D::enableCollision)
        .field("useLimits", &HingeJoint2D::useLimits)
        .field("lowerAngle", &HingeJoint2D::lowerAngle)
        .field("upperAngle", &HingeJoint2D::upperAngle)
        .field("useMotor", &HingeJoint2D::useMotor)
        .field("motorSpeed", &HingeJoint2D::motorSpeed)
        .field("maxMotorTorque", &HingeJoint2D::maxMotorTorque)
        // Read-only values of the running joint; writes are ignored.
        .property("jointAngle", [](const HingeJoint2D& j) { return j.jointAngle(); }, [](HingeJoint2D&, float) {})
        .property("jointSpeed", [](const HingeJoint2D& j) { return j.jointSpeed(); }, [](HingeJoint2D&, float) {})
        .op("SetUseMotor", &HingeJoint2D::setUseMotor);
}

}  // namespace quillo
