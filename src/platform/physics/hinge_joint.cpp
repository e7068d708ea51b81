#include "platform/physics/hinge_joint.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "core/scene_object.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace quillo {

void HingeJoint2D::setMotor(float speed, float maxTorque) {
    motorSpeed_ = speed;
    maxMotorTorque_ = maxTorque;
    settingsChanged();
}

void HingeJoint2D::setLimits(float lower, float upper) {
    lowerAngle_ = lower;
    upperAngle_ = upper;
    settingsChanged();
}

RigidBody2D* HingeJoint2D::connectedBody() const { return connectedBody_.get(); }

void HingeJoint2D::setConnectedBody(RigidBody2D* body) {
    connectedBody_ = body;
    broken_ = false;
    settingsChanged();
}

void HingeJoint2D::settingsChanged() {
    if (physics_) physics_->markChanged(*this);
}

float HingeJoint2D::jointAngle() const {
    if (joint_) return joint_->GetJointAngle() * kRadToDeg;
    auto* own = sceneObject().getComponent<RigidBody2D>();
    float ownRotation = own ? own->rotation() : transform().rotation();
    RigidBody2D* other = connectedBody_.get();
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
    if (!active) destroyJoint();
    settingsChanged();  // made again at the next sync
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
    if (builtWith_.wasSet()) broken_ = true;
    settingsChanged();
}

void HingeJoint2D::unlink() {
    joint_ = nullptr;
    physics_ = nullptr;
}

bool HingeJoint2D::apply() {
    if (!physics_) return true;
    if (!active_) {
        destroyJoint();
        return true;
    }
    // A joint exists (so both its bodies live, or Box2D would have dropped it) and nothing
    // it was built from has changed: only settings to pass on.
    if (joint_ && connectedBody_.sameTarget(builtWith_) && anchor_ == builtAnchor_ &&
        connectedAnchor_ == builtConnectedAnchor_ && enableCollision_ == builtCollision_) {
        applyChangedSettings();
        return true;
    }
    destroyJoint();  // something it was built from changed, or it still waits for its bodies
    if (!ownBody_) ownBody_ = Ref<RigidBody2D>(sceneObject().getComponent<RigidBody2D>());
    RigidBody2D* own = ownBody_.get();
    RigidBody2D* other = connectedBody_.get();
    if (!own || !own->body() || (other && !other->body())) return false;
    if (!other && broken_) return true;
    if (other == own) {  // set so by code: Box2D cannot join a body to itself
        world().log().error("HingeJoint2D on '" + sceneObject().path() + "': connected to its own body; no joint");
        return true;
    }
    broken_ = false;
    float lower = std::min(lowerAngle_, upperAngle_) * kDegToRad;
    float upper = std::max(lowerAngle_, upperAngle_) * kDegToRad;
    b2RevoluteJointDef def;
    def.bodyA = other ? other->body() : physics_->ground();
    def.bodyB = own->body();
    def.localAnchorB = own->body()->GetLocalPoint(toB2(transform().transformPoint(anchor_)));
    Vec2 connectedWorld = other ? other->transform().transformPoint(connectedAnchor_) : connectedAnchor_;
    def.localAnchorA = def.bodyA->GetLocalPoint(toB2(connectedWorld));
    def.referenceAngle = 0;
    def.collideConnected = enableCollision_;
    def.enableLimit = useLimits_;
    def.lowerAngle = lower;
    def.upperAngle = upper;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * kDegToRad;
    def.maxMotorTorque = maxMotorTorque_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = static_cast<b2RevoluteJoint*>(physics_->box2d().CreateJoint(&def));
    builtWith_ = connectedBody_;
    builtAnchor_ = anchor_;
    builtConnectedAnchor_ = connectedAnchor_;
    builtCollision_ = enableCollision_;
    applied_ = {useLimits_, useMotor_, lowerAngle_, upperAngle_, motorSpeed_, maxMotorTorque_};
    return true;
}

void HingeJoint2D::applyChangedSettings() {
    // Only what changed: each Box2D setter wakes the bodies.
    Applied& a = applied_;
    if (a.useLimits != useLimits_) joint_->EnableLimit(a.useLimits = useLimits_);
    if (a.lower != lowerAngle_ || a.upper != upperAngle_) {
        joint_->SetLimits(std::min(lowerAngle_, upperAngle_) * kDegToRad, std::max(lowerAngle_, upperAngle_) * kDegToRad);
        a.lower = lowerAngle_;
        a.upper = upperAngle_;
    }
    if (a.useMotor != useMotor_) joint_->EnableMotor(a.useMotor = useMotor_);
    if (a.motorSpeed != motorSpeed_) {
        joint_->SetMotorSpeed(motorSpeed_ * kDegToRad);
        a.motorSpeed = motorSpeed_;
        // A motor that pushed against a limit left Box2D's limit holding back as hard; turned
        // the other way, the motor would fight that stored push for a second or more. Switching
        // the limit off and on clears it.
        if (useLimits_) {
            joint_->EnableLimit(false);
            joint_->EnableLimit(true);
        }
    }
    if (a.maxMotorTorque != maxMotorTorque_) joint_->SetMaxMotorTorque(a.maxMotorTorque = maxMotorTorque_);
}

}  // namespace quillo
