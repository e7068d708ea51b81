// The 2D physics of one world on Box2D: a world system that steps Box2D on the fixed
// physics step, keeps bodies, fixtures and joints in step with their components, applies
// the layer collision matrix and delivers trigger and contact notifications. Also a
// service (`world.services().find<PhysicsWorld>()`) with point and area queries.
#pragma once

#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "core/asset_ref.h"
#include "core/world.h"
#include "platform/physics/collision_matrix.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/pending_set.h"

namespace quillo {

class Collider2D;
class HingeJoint2D;
class RigidBody2D;

constexpr float kPixelsPerUnit = 100;  // sprite pixels per world unit
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr LayerMask kAllLayers{0xffffffffu};

class PhysicsWorld final : public WorldSystem {
public:
    // Made by `world.addSystem<PhysicsWorld>(world)`; offers itself as a service.
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;

    static PhysicsWorld* of(World& world) { return world.services().find<PhysicsWorld>(); }

    World& world() const { return world_; }
    b2World& box2d() { return *b2_; }
    const CollisionMatrix& collisionMatrix() const { return matrix_; }
    void setCollisionMatrix(const CollisionMatrix& m);
    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // Queries see triggers too; bodies switched off are not seen.
    Collider2D* overlapPoint(Vec2 point, LayerMask layers = kAllLayers);
    std::vector<Collider2D*> overlapPointAll(Vec2 point, LayerMask layers = kAllLayers);
    // Colliders touching the axis-aligned rectangle with corners a and b.
    std::vector<Collider2D*> overlapArea(Vec2 a, Vec2 b, LayerMask layers = kAllLayers);

    // Brings Box2D up to date with the components (moved transforms, changed settings, new
    // or switched colliders, joints whose bodies now exist). Steps and queries call it.
    // Only components that said they changed are visited, besides every body's pose.
    void sync();

    void stepPhysics(World& world, float dt) override;

    // Component bookkeeping.
    void add(RigidBody2D& body);
    void remove(RigidBody2D& body);
    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    void add(HingeJoint2D& joint);
    void remove(HingeJoint2D& joint);
    // A component's settings changed: it is brought up to date at the next sync.
    void markChanged(RigidBody2D& body);
    void markChanged(Collider2D& collider);
    void markChanged(HingeJoint2D& joint);
    b2Body* ground() const { return ground_; }
    void destroyFixtures(Collider2D& collider);

private:
    class Filter;
    class Goodbyes;
    void followTransform(RigidBody2D& body);
    void syncCollider(Collider2D& collider);
    void setOwnBody(Collider2D& collider, b2Body* body);
    void buildFixtures(Collider2D& collider, RigidBody2D* body);
    void writeBackPoses();

    World& world_;
    std::unique_ptr<b2World> b2_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<Goodbyes> goodbyes_;
    b2Body* ground_ = nullptr;
    CollisionMatrix matrix_;
    ContactTracker contacts_;
    std::vector<RigidBody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> ownBodyColliders_;  // those on a static body of their own
    std::vector<HingeJoint2D*> joints_;
    PendingSet<RigidBody2D> changedBodies_;
    PendingSet<Collider2D> changedColliders_;
    PendingSet<HingeJoint2D> changedJoints_;
    // Every collider is looked at again when objects changed layer, parent or scale, or
    // bodies came or went: its body, shape or filter may be different now.
    uint64_t seenStructure_ = ~0ull;
    bool bodiesChanged_ = true;
};

}  // namespace quillo
