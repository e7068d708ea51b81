#include "platform/physics/hinge_joint.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "core/scene_object.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace quillo {

void HingeJoint2D::setMotor(float speed, float maxTorque) {
    motorSpeed = speed;
    maxMotorTorque = maxTorque;
    apply();
}

void HingeJoint2D::setUseMotor(bool on) {
    useMotor = on;
    apply();
}

void HingeJoint2D::setLimits(float lower, float upper) {
    lowerAngle = lower;
    upperAngle = upper;
    apply();
}

void HingeJoint2D::setUseLimits(bool on) {
    useLimits = on;
    apply();
}

void HingeJoint2D::setConnectedBody(RigidBody2D* body) {
    connectedBody = body;
    broken_ = false;
    apply();
}

float HingeJoint2D::jointAngle() const {
    if (joint_) return joint_->GetJointAngle() * kRadToDeg;
    auto* own = sceneObject().getComponent<RigidBody2D>();
    float ownRotation = own ? own->rotation() : transform().rotation();
    RigidBody2D* other = connectedBody.get();
    return ownRotation - (other ? other->rotation() : 0.0f);
}

float HingeJoint2D::jointSpeed() const { return joint_ ? joint_->GetJointSpeed() * kRadToDeg : 0.0f; }

void HingeJoint2D::onAttached() {
    physics_ = PhysicsWorld::of(world());
    if (!physics_) {
        world().log().error("HingeJoint2D on '" + sceneObject().path() + "': this world has no physics");
        return;
    }
    physics_->add(*this);
}

void HingeJoint2D::onActivityChanged(bool active) {
    active_ = active;
    if (!active) destroyJoint();  // made again at the next sync
}

void HingeJoint2D::onDetached() {
    if (physics_) physics_->remove(*this);
    physics_ = nullptr;
}

void HingeJoint2D::destroyJoint() {
    if (joint_ && physics_) physics_->box2d().DestroyJoint(joint_);
    joint_ = nullptr;
}

void HingeJoint2D::jointGone() {
    joint_ = nullptr;
    // Joined to a body that is gone: the joint breaks rather than pinning to the world.
    if (builtWith_) broken_ = true;
}

void HingeJoint2D::unlink() {
    joint_ = nullptr;
    physics_ = nullptr;
}

void HingeJoint2D::apply() {
    if (!physics_) return;
    if (!active_) {
        destroyJoint();
        return;
    }
    if (!ownBody_) ownBody_ = Ref<RigidBody2D>(sceneObject().getComponent<RigidBody2D>());
    RigidBody2D* own = ownBody_.get();
    RigidBody2D* other = connectedBody.get();
    if (!own || !own->body() || (other && !other->body())) {
        destroyJoint();  // waits for its bodies
        return;
    }
    if (joint_ && (other != builtWith_ || !(anchor == builtAnchor_) || !(connectedAnchor == builtConnectedAnchor_) ||
                   enableCollision != builtCollision_))
        destroyJoint();
    float lower = std::min(lowerAngle, upperAngle) * kDegToRad, upper = std::max(lowerAngle, upperAngle) * kDegToRad;
    if (!joint_) {
        if (!other && broken_) return;
        broken_ = false;
        b2RevoluteJointDef def;
        def.bodyA = other ? other->body() : physics_->ground();
        def.bodyB = own->body();
        def.localAnchorB = own->body()->GetLocalPoint(toB2(transform().transformPoint(anchor)));
        Vec2 connectedWorld = other ? other->transform().transformPoint(connectedAnchor) : connectedAnchor;
        def.localAnchorA = def.bodyA->GetLocalPoint(toB2(connectedWorld));
        def.referenceAngle = 0;
        def.collideConnected = enableCollision;
        def.enableLimit = useLimits;
        def.lowerAngle = lower;
        def.upperAngle = upper;
        def.enableMotor = useMotor;
        def.motorSpeed = motorSpeed * kDegToRad;
        def.maxMotorTorque = maxMotorTorque;
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        joint_ = static_cast<b2RevoluteJoint*>(physics_->box2d().CreateJoint(&def));
        builtWith_ = other;
        builtAnchor_ = anchor;
        builtConnectedAnchor_ = connectedAnchor;
        builtCollision_ = enableCollision;
        applied_ = {useLimits, useMotor, lowerAngle, upperAngle, motorSpeed, maxMotorTorque};
        return;
    }
    // Only what changed: each Box2D setter wakes the bodies.
    Applied& a = applied_;
    if (a.useLimits != useLimits) joint_->EnableLimit(a.useLimits = useLimits);
    if (a.lower != lowerAngle || a.upper != upperAngle) {
        joint_->SetLimits(lower, upper);
        a.lower = lowerAngle;
        a.upper = upperAngle;
    }
    if (a.useMotor != useMotor) joint_->EnableMotor(a.useMotor = useMotor);
    if (a.motorSpeed != motorSpeed) {
        joint_->SetMotorSpeed(motorSpeed * kDegToRad);
        a.motorSpeed = motorSpeed;
    }
    if (a.maxMotorTorque != maxMotorTorque) joint_->SetMaxMotorTorque(a.maxMotorTorque = maxMotorTorque);
}

}  // namespace quillo
