/*
 * Runs Box2D for one world and keeps it matched to the components. Components add themselves and
 * report changes, which collect in pending sets; sync() then moves bodies, rebuilds fixtures,
 * updates masses and applies joints, in that order, because later stages rely on earlier ones. A
 * physics step syncs, steps Box2D, writes the new poses back to the transforms and then delivers
 * contacts. Revision numbers tell a transform moved by code from one moved by physics. Queries
 * sync first too, so they see changes made since the last step.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "core/scene_object.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigid_body.h"

namespace quillo {

// Layer pairs go through the collision matrix (Box2D's own bits hold only 16 categories).
class PhysicsWorld::Filter final : public b2ContactFilter {
public:
    explicit Filter(const CollisionMatrix& matrix) : matrix_(matrix) {}
    // Replaces Box2D's default test, so category bits and group indices on fixtures have no
    // effect. It uses the layer last applied by syncCollider(), not the object's current one, so
    // that a layer change takes effect together with the Refilter() call. A fixture without a
    // collider collides with everything.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider2D* ca = colliderOf(a);
        Collider2D* cb = colliderOf(b);
        if (!ca || !cb) return true;
        return matrix_.collides(ca->appliedLayer(), cb->appliedLayer());
    }

private:
    // Refers to the world's own matrix, so one set later is used without making a new filter.
    const CollisionMatrix& matrix_;
};

// Box2D drops the joints and fixtures of a body it destroys; their components must know.
class PhysicsWorld::Goodbyes final : public b2DestructionListener {
public:
    // Box2D calls this for joints that go down with a body, not for those destroyed by a direct
    // DestroyJoint call.
    void SayGoodbye(b2Joint* joint) override {
        if (auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) hinge->jointGone();
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (auto* c = colliderOf(fixture)) c->fixtureGone(fixture);
    }
};

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      b2_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      filter_(std::make_unique<Filter>(matrix_)),
      goodbyes_(std::make_unique<Goodbyes>()) {
    // Faults in the matrix content are logged and do not stop construction; the matrix that came
    // back is used regardless.
    std::vector<ContentFault> faults;
    matrix_ = CollisionMatrix::fromContent(world.content(), faults);
    for (auto& f : faults) world.log().error(f.text());
    b2_->SetContactFilter(filter_.get());
    b2_->SetContactListener(&contacts_);
    b2_->SetDestructionListener(goodbyes_.get());
    // A default definition gives a static body at the origin, without user data, so it is never
    // taken for a component's body.
    b2BodyDef def;
    ground_ = b2_->CreateBody(&def);
    world.services().provide(this);
}

PhysicsWorld::~PhysicsWorld() {
    // The world owning this has destroyed its objects first; a body left is cut off all the same.
    for (auto* b : bodies_) b->unlink();
    for (auto* c : colliders_) c->unlink();
    for (auto* j : joints_) j->unlink();
    // contacts_ and goodbyes_ are declared after b2_ and so are destroyed before it; Box2D must
    // not keep pointers to them.
    b2_->SetContactListener(nullptr);
    b2_->SetDestructionListener(nullptr);
}

void PhysicsWorld::setCollisionMatrix(const CollisionMatrix& m) {
    matrix_ = m;
    // Box2D remembers its filter decision for existing contacts, so fixtures that already touch
    // would ignore the new matrix without this.
    for (auto* c : colliders_)
        for (auto* f : c->fixtures_) f->Refilter();
}

Vec2 PhysicsWorld::gravity() const { return fromB2(b2_->GetGravity()); }
void PhysicsWorld::setGravity(Vec2 g) { b2_->SetGravity(toB2(g)); }

// --- bookkeeping ---------------------------------------------------------------------------

void PhysicsWorld::add(RigidBody2D& rb) {
    bodies_.push_back(&rb);
    bodiesChanged_ = true;
    Transform& t = rb.transform();
    b2BodyDef def;
    def.type = static_cast<b2BodyType>(toB2(rb.bodyType_));
    // A pose that fails fitsBox2D() is not handed over, and the body starts at the origin with
    // angle 0.
    if (fitsBox2D(t.position().xy(), t.rotation())) {
        def.position = toB2(t.position().xy());
        def.angle = t.rotation() * kDegToRad;
    }
    def.enabled = false;  // until the component is active
    // The way back from a Box2D body to its component. Bodies made for lone colliders leave this
    // at zero.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = b2_->CreateBody(&def);
    // The definition already carries the type, so applySettings() below must not see it as a
    // change.
    rb.applied_.bodyType = rb.bodyType_;
    rb.poseRevision_ = t.worldRevision();
    rb.applySettings();
    changedBodies_.add(rb);
}

void PhysicsWorld::remove(RigidBody2D& rb) {
    std::erase(bodies_, &rb);
    changedBodies_.remove(rb);
    // Colliders may now belong to another body, or to none, so the next sync looks at all of them
    // again.
    bodiesChanged_ = true;
    if (rb.body_) b2_->DestroyBody(rb.body_);  // fixtures and joints say goodbye
    rb.body_ = nullptr;
}

void PhysicsWorld::add(Collider2D& c) {
    colliders_.push_back(&c);
    changedColliders_.add(c);
}

void PhysicsWorld::remove(Collider2D& c) {
    destroyFixtures(c);
    // After the fixtures are destroyed, because destroying a touching fixture makes Box2D report
    // the end of its contacts to contacts_.
    contacts_.forget(c);
    std::erase(colliders_, &c);
    changedColliders_.remove(c);
}

void PhysicsWorld::add(HingeJoint2D& j) {
    joints_.push_back(&j);
    changedJoints_.add(j);
}

void PhysicsWorld::remove(HingeJoint2D& j) {
    j.destroyJoint();
    std::erase(joints_, &j);
    changedJoints_.remove(j);
}

void PhysicsWorld::markChanged(RigidBody2D& body) { changedBodies_.add(body); }
void PhysicsWorld::markChanged(Collider2D& collider) { changedColliders_.add(collider); }
void PhysicsWorld::markChanged(HingeJoint2D& joint) { changedJoints_.add(joint); }

void PhysicsWorld::destroyFixtures(Collider2D& c) {
    // Fixtures on a rigid body's b2Body are removed one by one, since other colliders may share
    // it. Those on the collider's own body go when that body is destroyed.
    if (c.host_ && c.host_ != c.ownBody_)
        for (auto* f : c.fixtures_) c.host_->DestroyFixture(f);
    c.fixtures_.clear();
    if (c.ownBody_) b2_->DestroyBody(c.ownBody_);
    if (c.host_) {
        if (auto* rb = reinterpret_cast<RigidBody2D*>(c.host_->GetUserData().pointer)) {
            rb->massDirty_ = true;
            changedBodies_.add(*rb);
        }
    }
    setOwnBody(c, nullptr);
    c.host_ = nullptr;
    // Makes a collider that was switched off get its fixtures built again once it is active.
    c.dirty_ = true;
}

// Keeps ownBodyColliders_ equal to the colliders whose ownBody_ is set. The list is touched only
// when the pointer goes from null to set or back, so swapping one body for another adds no
// duplicate.
void PhysicsWorld::setOwnBody(Collider2D& c, b2Body* body) {
    if ((c.ownBody_ != nullptr) != (body != nullptr)) {
        if (body) ownBodyColliders_.push_back(&c);
        else std::erase(ownBodyColliders_, &c);
    }
    c.ownBody_ = body;
}

// --- keeping Box2D in step -----------------------------------------------------------------

void PhysicsWorld::sync() {
    // Bodies move first, because buildFixtures() places shapes relative to the body's current
    // pose.
    for (auto* rb : bodies_) followTransform(*rb);
    if (bodiesChanged_ || world_.structureRevision() != seenStructure_) {
        bodiesChanged_ = false;
        seenStructure_ = world_.structureRevision();
        // This asks for a check, not a rebuild: syncCollider() leaves alone a collider whose body,
        // scale and layer are unchanged.
        for (auto* c : colliders_) changedColliders_.add(*c);
    }
    changedColliders_.drain([this](Collider2D& c) {
        syncCollider(c);
        return true;
    });
    for (auto* c : ownBodyColliders_) {
        Transform& t = c->transform();
        if (uint64_t revision = t.worldRevision(); revision != c->ownBodyRevision_) {
            if (fitsBox2D(t.position().xy(), t.rotation()))
                c->ownBody_->SetTransform(toB2(t.position().xy()), t.rotation() * kDegToRad);
            // Recorded even if the pose did not fit, so it is not tried again until the transform
            // next changes.
            c->ownBodyRevision_ = revision;
        }
    }
    // After the colliders, which may have changed the bodies' masses.
    changedBodies_.drain([](RigidBody2D& rb) {
        // May set massDirty_ itself, hence the mass check after it and not before.
        rb.applySettings();
        if (rb.massDirty_) rb.applyMass();
        return true;
    });
    // Joints come last, when the bodies have their poses, fixtures and masses for this sync.
    changedJoints_.drain([](HingeJoint2D& j) { return j.apply(); });
}

void PhysicsWorld::followTransform(RigidBody2D& rb) {
    if (!rb.body_) return;
    Transform& t = rb.transform();
    uint64_t revision = t.worldRevision();
    if (revision != rb.poseRevision_) {
        // Moved by code: the body jumps there.
        if (fitsBox2D(t.position().xy(), t.rotation()))
            rb.body_->SetTransform(toB2(t.position().xy()), t.rotation() * kDegToRad);
        // SetTransform does not wake a sleeping body, which would otherwise hang where it was put.
        rb.body_->SetAwake(true);
        rb.poseRevision_ = revision;
    }
}

void PhysicsWorld::syncCollider(Collider2D& c) {
    if (!c.active_) {
        if (c.host_ || c.ownBody_) destroyFixtures(c);
        return;
    }
    Transform& t = c.transform();
    RigidBody2D* rb = c.attachedRigidbody();
    // The body the fixtures should be on. If a collider sat on a rigid body that no longer
    // applies, this is null, differs from host_ and forces a rebuild.
    b2Body* wanted = rb ? rb->body_ : c.ownBody_;
    // Material changes came through refresh(), which marked it dirty already.
    if ((c.host_ && c.host_ != wanted) || !(t.lossyScale() == c.builtScale_)) c.dirty_ = true;
    if (c.dirty_) {
        destroyFixtures(c);
        buildFixtures(c, rb);
        return;
    }
    // A layer change needs no new fixtures, just a fresh filter decision.
    int layer = c.sceneObject().layer();
    if (layer != c.appliedLayer_) {
        c.appliedLayer_ = layer;
        for (auto* f : c.fixtures_) f->Refilter();
    }
}

void PhysicsWorld::buildFixtures(Collider2D& c, RigidBody2D* rb) {
    Transform& t = c.transform();
    // Cleared up front, after destroyFixtures() has set it. A collider that yields no shapes is
    // therefore not rebuilt at every sync, but waits until it is marked dirty again or its scale
    // changes.
    c.dirty_ = false;
    c.builtScale_ = t.lossyScale();
    c.appliedLayer_ = c.sceneObject().layer();
    b2Body* body = rb ? rb->body_ : nullptr;
    if (!body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        if (fitsBox2D(t.position().xy(), t.rotation())) {
            def.position = toB2(t.position().xy());
            def.angle = t.rotation() * kDegToRad;
        }
        setOwnBody(c, b2_->CreateBody(&def));
        c.ownBodyRevision_ = t.worldRevision();
        body = c.ownBody_;
    }
    // Fixtures live in the body's local space, and with a rigid body on a parent object that is
    // not the collider's own pose, so makeShapes() gets both. The angle is passed in degrees.
    ShapeFrame frame{t, fromB2(body->GetPosition()), body->GetAngle() * kRadToDeg};
    std::vector<std::unique_ptr<b2Shape>> shapes;
    std::string error = c.makeShapes(frame, shapes);
    if (!error.empty() && !c.reportedFault_) {
        c.reportedFault_ = true;
        world_.log().error("Collider " + (c.type() ? c.type()->name : std::string("?")) + " on '" +
                           c.sceneObject().path() + "': " + error);
    }
    if (shapes.empty()) {
        // Without shapes the static body has no use. host_ stays null.
        if (c.ownBody_) b2_->DestroyBody(c.ownBody_);
        setOwnBody(c, nullptr);
        return;
    }
    c.host_ = body;
    for (auto& shape : shapes) {
        b2FixtureDef fd;
        // CreateFixture copies the shape, so the local ones may go at the end of this function.
        fd.shape = shape.get();
        fd.friction = c.friction_;
        fd.restitution = c.bounciness_;
        fd.density = c.density_;
        fd.isSensor = c.isTrigger_;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixtures_.push_back(body->CreateFixture(&fd));
    }
    if (rb) {
        // CreateFixture recomputes the body's mass from its shapes when the density is above zero,
        // which overwrites a mass set by hand. applyMass() puts it right later in the same sync.
        rb->massDirty_ = true;
        changedBodies_.add(*rb);
    }
}

void PhysicsWorld::writeBackPoses() {
    // Parents first, so a child body's world pose is set against its parent's new one.
    // The order rarely changes, so it is only re-sorted when it has.
    auto shallowerFirst = [](RigidBody2D* a, RigidBody2D* b) { return a->transform().depth() < b->transform().depth(); };
    if (!std::is_sorted(bodies_.begin(), bodies_.end(), shallowerFirst))
        std::stable_sort(bodies_.begin(), bodies_.end(), shallowerFirst);
    // A body's revision is final once it is written: all its parents came before it. The
    // static bodies of colliders without a rigid body have no moving parents to follow.
    for (auto* rb : bodies_) {
        Transform& t = rb->transform();
        b2Body* body = rb->body_;
        // Static bodies take their pose from the transform, never the other way round, and
        // sleeping ones are not being moved by Box2D.
        if (body && rb->active_ && body->GetType() != b2_staticBody && body->IsAwake()) {
            b2Vec2 p = body->GetPosition();
            t.setWorldPose2D({p.x, p.y}, body->GetAngle() * kRadToDeg);
        }
        // Also for bodies not written above, whose world pose may have changed with a parent.
        // Without it, the next sync would take physics' own movement for a move by code and wake
        // the body.
        rb->poseRevision_ = t.worldRevision();
    }
}

void PhysicsWorld::stepPhysics(World&, float dt) {
    sync();
    b2_->Step(dt, kVelocityIterations, kPositionIterations);
    writeBackPoses();
    // Outside Step(), during which Box2D is locked against creating or destroying bodies, and
    // after the poses are written, so handlers see the new positions.
    contacts_.deliver();
}

// --- queries ---------------------------------------------------------------------------------

namespace {

// A collider with several fixtures, such as a polygon split into parts, is reported once for each
// of them.
void addOnce(std::vector<Collider2D*>& out, Collider2D* c) {
    if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

class PointQuery final : public b2QueryCallback {
public:
    PointQuery(b2Vec2 p, LayerMask layers, bool firstOnly) : p_(p), layers_(layers), firstOnly_(firstOnly) {}
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = colliderOf(f);
        // QueryAABB goes by bounding boxes, so the exact test is still needed. Edge and chain
        // shapes have no inside and never pass it.
        if (!c || !layers_.contains(c->sceneObject().layer()) || !f->TestPoint(p_)) return true;
        addOnce(found, c);
        // Returning false ends the query.
        return !firstOnly_;
    }
    std::vector<Collider2D*> found;

private:
    b2Vec2 p_;
    LayerMask layers_;
    bool firstOnly_;
};

class AreaQuery final : public b2QueryCallback {
public:
    AreaQuery(const b2PolygonShape& box, LayerMask layers) : box_(box), layers_(layers) {}
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = colliderOf(f);
        if (!c || !layers_.contains(c->sceneObject().layer())) return true;
        // The box is already in world coordinates, so only the fixture's shape needs a body
        // transform.
        b2Transform identity;
        identity.SetIdentity();
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child)
            if (b2TestOverlap(&box_, 0, shape, child, identity, f->GetBody()->GetTransform())) {
                addOnce(found, c);
                break;
            }
        return true;
    }
    std::vector<Collider2D*> found;

private:
    const b2PolygonShape& box_;
    LayerMask layers_;
};

}  // namespace

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, LayerMask layers) {
    sync();
    PointQuery q(toB2(point), layers, true);
    // The small box merely gathers candidates; TestPoint decides. Point (1, 2) searches from
    // (0.999, 1.999) to (1.001, 2.001). With overlapping colliders, the result is whichever Box2D
    // reports first, not the one drawn on top.
    b2AABB box{toB2(point) - b2Vec2(0.001f, 0.001f), toB2(point) + b2Vec2(0.001f, 0.001f)};
    b2_->QueryAABB(&q, box);
    return q.found.empty() ? nullptr : q.found.front();
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 point, LayerMask layers) {
    sync();
    PointQuery q(toB2(point), layers, false);
    b2AABB box{toB2(point) - b2Vec2(0.001f, 0.001f), toB2(point) + b2Vec2(0.001f, 0.001f)};
    b2_->QueryAABB(&q, box);
    return std::move(q.found);
}

std::vector<Collider2D*> PhysicsWorld::overlapArea(Vec2 a, Vec2 b, LayerMask layers) {
    sync();
    Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    // Keeps a flat area usable as a polygon: corners (0, 0) and (0, 4) give half sizes 0.001 and
    // 2.
    Vec2 half{std::max((hi.x - lo.x) / 2, 0.001f), std::max((hi.y - lo.y) / 2, 0.001f)};
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y, toB2((lo + hi) / 2), 0);
    AreaQuery q(box, layers);
    b2_->QueryAABB(&q, b2AABB{toB2(lo), toB2(hi)});
    return std::move(q.found);
}

}  // namespace quillo
