/*
 * The rigid body component: it holds the settings and forwards live calls to a Box2D body that the
 * physics world creates on attach and destroys on detach. Changed settings wait for the next sync,
 * where applySettings() passes on what differs from applied_ and applyMass() follows if the mass
 * is out of date. Without a body, setters and forces do nothing. Angles are degrees here and
 * radians in Box2D.
 */
#include "platform/physics/rigid_body.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "core/json.h"
#include "core/scene_object.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/physics_world.h"

namespace quillo {

int toB2(BodyType2D type) {
    switch (type) {
        case BodyType2D::Kinematic: return b2_kinematicBody;
        case BodyType2D::Static: return b2_staticBody;
        // Shares the final return, so a value outside the enum becomes dynamic too.
        case BodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

Vec2 RigidBody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : Vec2{}; }

void RigidBody2D::setVelocity(Vec2 v) {
    if (body_) body_->SetLinearVelocity(toB2(v));
}

float RigidBody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0; }

void RigidBody2D::setAngularVelocity(float degreesPerSecond) {
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// Unlike a write through the registry, this takes effect at once, without waiting for a sync.
void RigidBody2D::setBodyType(BodyType2D type) {
    bodyType_ = type;
    applySettings();
    if (massDirty_) applyMass();
}

void RigidBody2D::settingsChanged() {
    if (physics_) physics_->markChanged(*this);
}

void RigidBody2D::addForce(Vec2 force) {
    // The true wakes a sleeping body, which would otherwise ignore the force.
    if (body_) body_->ApplyForceToCenter(toB2(force), true);
}

void RigidBody2D::addImpulse(Vec2 impulse) {
    if (body_) body_->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

// This is Box2D's position, so a transform moved by code shows up here after the next sync.
Vec2 RigidBody2D::position() const { return body_ ? fromB2(body_->GetPosition()) : transform().position().xy(); }
float RigidBody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation(); }
bool RigidBody2D::isAwake() const { return body_ && body_->IsAwake(); }
void RigidBody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void RigidBody2D::onAttached() {
    physics_ = PhysicsWorld::of(world());
    if (!physics_) {
        world().log().error("RigidBody2D on '" + sceneObject().path() + "': this world has no physics");
        return;
    }
    physics_->add(*this);
}

void RigidBody2D::onActivityChanged(bool active) {
    active_ = active;
    // Bodies are created disabled, so this is what first lets one take part in the simulation.
    if (body_) body_->SetEnabled(active);
}

void RigidBody2D::onDetached() {
    if (physics_) physics_->remove(*this);
    physics_ = nullptr;
}

void RigidBody2D::addToDump(nlohmann::ordered_json& entry) const {
    Vec2 v = velocity();
    entry["velocity"] = nlohmann::ordered_json::array({v.x, v.y});
}

void RigidBody2D::applySettings() {
    if (!body_) return;
    Applied& a = applied_;
    if (a.bodyType != bodyType_) {
        body_->SetType(static_cast<b2BodyType>(toB2(bodyType_)));
        a.bodyType = bodyType_;
        // SetType and SetFixedRotation make Box2D recompute the mass from the shapes, losing one
        // set by hand.
        massDirty_ = true;
    }
    if (a.gravityScale != gravityScale_) body_->SetGravityScale(a.gravityScale = gravityScale_);
    if (a.linearDamping != linearDamping_) body_->SetLinearDamping(a.linearDamping = linearDamping_);
    if (a.angularDamping != angularDamping_) body_->SetAngularDamping(a.angularDamping = angularDamping_);
    if (a.fixedRotation != fixedRotation_) {
        body_->SetFixedRotation(a.fixedRotation = fixedRotation_);
        massDirty_ = true;
    }
    if (a.mass != mass_ || a.useAutoMass != useAutoMass_) {
        a.mass = mass_;
        a.useAutoMass = useAutoMass_;
        massDirty_ = true;
    }
}

void RigidBody2D::applyMass() {
    // Cleared for static and kinematic bodies as well; a later change to dynamic marks it again.
    massDirty_ = false;
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts afresh from the shapes, so an earlier override is not scaled a second time.
    body_->ResetMassData();
    if (useAutoMass_) return;
    // Keep the colliders' centre and inertia shape, scaled to the body's own mass.
    float shapeMass = 0;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData fm;
        f->GetMassData(&fm);
        shapeMass += fm.mass;
    }
    b2MassData md;
    body_->GetMassData(&md);
    // Box2D would turn a mass of zero or less into 1.
    float m = std::max(mass_, 1e-4f);
    float centralInertia;
    if (shapeMass > 0) {
        // Box2D gives inertia about the body's origin, so the centre's share is taken off before
        // scaling and added back below. With mass 2, inertia 5 and a centre 1 away, the central
        // part is 3; for a mass of 4 it becomes 6, and the final inertia is 6 + 4 = 10.
        centralInertia = (md.I - md.mass * b2Dot(md.center, md.center)) * (m / md.mass);
    } else {
        md.center.SetZero();
        centralInertia = m / 6;  // a unit square's, for a body without shapes
    }
    md.mass = m;
    md.I = centralInertia + m * b2Dot(md.center, md.center);
    body_->SetMassData(&md);
}

}  // namespace quillo
