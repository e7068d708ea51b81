/*
 * Rebuilds a running Box2D world inside a second one in two passes: first the bodies with their
 * fixtures and mass, then the joints between them. The first pass records which copy stands for
 * which source body, and the second looks up both ends of each joint in that record, so the passes
 * cannot be swapped. Joints and collision layers that cannot be carried over are counted in the
 * result instead of stopping the copy.
 */
#include "box2d_clone.h"

#include <unordered_map>

#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_matrix.h"

namespace quillo::bench {

// Gravity is overwritten, but bodies and counts are added to what `out` already holds, so it
// should come in fresh.
void cloneWorld(const b2World& source, ClonedWorld& out, const CollisionMatrix& matrix) {
    out.world.SetGravity(source.GetGravity());
    std::unordered_map<const b2Body*, b2Body*> copies;
    for (const b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.allowSleep = b->IsSleepingAllowed();
        def.awake = b->IsAwake();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.enabled = b->IsEnabled();
        def.gravityScale = b->GetGravityScale();
        b2Body* copy = out.world.CreateBody(&def);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            if (const Collider2D* c = colliderOf(const_cast<b2Fixture*>(f))) {
                const int layer = c->appliedLayer();
                if (layer >= 0 && layer < 16) {
                    // Layer 3 becomes category bit 1 << 3 = 8, and the low 16 bits of its matrix
                    // row become the mask.
                    fd.filter.categoryBits = static_cast<uint16>(1u << layer);
                    fd.filter.maskBits = static_cast<uint16>(matrix.row(layer) & 0xffffu);
                } else {
                    ++out.unfilteredFixtures;
                }
            }
            copy->CreateFixture(&fd);
        }
        if (def.type == b2_dynamicBody) {
            // This has to follow the fixtures: creating one with a density recomputes the body's
            // mass and would overwrite the copied values.
            b2MassData mass;
            b->GetMassData(&mass);
            copy->SetMassData(&mass);
        }
        copies[b] = copy;
        out.bodies.push_back(copy);
    }
    for (const b2Joint* j = source.GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_revoluteJoint) {
            ++out.unclonedJoints;
            continue;
        }
        auto* r = static_cast<b2RevoluteJoint*>(const_cast<b2Joint*>(j));  // Box2D has no const body getters
        b2RevoluteJointDef def;
        def.bodyA = copies[r->GetBodyA()];
        def.bodyB = copies[r->GetBodyB()];
        def.collideConnected = r->GetCollideConnected();
        // Anchors and reference angle are taken as stored, not worked out from the current pose,
        // so a hinge that has already turned keeps its zero angle and its limits.
        def.localAnchorA = r->GetLocalAnchorA();
        def.localAnchorB = r->GetLocalAnchorB();
        def.referenceAngle = r->GetReferenceAngle();
        def.enableLimit = r->IsLimitEnabled();
        def.lowerAngle = r->GetLowerLimit();
        def.upperAngle = r->GetUpperLimit();
        def.enableMotor = r->IsMotorEnabled();
        def.motorSpeed = r->GetMotorSpeed();
        def.maxMotorTorque = r->GetMaxMotorTorque();
        out.world.CreateJoint(&def);
    }
}

}  // namespace quillo::bench
