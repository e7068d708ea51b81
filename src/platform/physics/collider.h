// Base of the 2D colliders: material, trigger switch and the Box2D fixtures built from the
// shape. A collider belongs to the nearest rigid body on its object or a parent; without
// one it gets a static body of its own that follows its transform. It is also a hit area
// for pointers, seen through the camera that shows its layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "platform/input/pointer.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace quillo {

class PhysicsWorld;
class Registry;
class RigidBody2D;
class Transform;

// Maps points of the collider's own local space into the frame of the body it belongs to.
struct ShapeFrame {
    const Transform& collider;
    Vec2 bodyPosition;
    float bodyRotation = 0;
    Vec2 toBody(Vec2 colliderLocal) const;
    float radiusScale() const;  // the larger of the collider's absolute world scales
};

struct ShapeBox {
    Vec2 min, max;
};

class Collider2D : public Component, public HitArea {
public:
    Vec2 offset;  // like the shape's own fields: call refresh() after changing it in code

    float friction() const { return friction_; }
    void setFriction(float friction) { friction_ = friction; refresh(); }
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness) { bounciness_ = bounciness; refresh(); }
    float density() const { return density_; }
    void setDensity(float density) { density_ = density; refresh(); }
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on) { isTrigger_ = on; refresh(); }

    // The rigid body this collider belongs to (its object's, else the nearest parent's).
    RigidBody2D* attachedRigidbody() const;
    // Exact test against the shape, in world units.
    bool overlapPoint(Vec2 world) const;
    // Call after changing the shape's own fields (size, radius, points) or the offset in
    // code: the fixtures are built again before the next step. Registry writes call it.
    void refresh();
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    // The layer the fixtures were last filtered with (the object's, as of the last sync).
    int appliedLayer() const { return appliedLayer_; }

    // HitArea: the camera showing this collider's layer maps the screen point into the world.
    bool hitsScreenPoint(Vec2 screen) const override;
    float hitPriority() const override;
    // Measured against the shape's box and the sprites drawn by its object and by those of
    // its children that have no collider of their own (collider_touch.cpp).
    std::optional<TouchReach> touchReach(Vec2 screen) const override;
    // The shape's extent in its own coordinates, before `offset`.
    virtual ShapeBox localBox() const = 0;

    void onAttached() override;
    void onActivityChanged(bool active) override;
    void onDetached() override;
    // Material and offset; then the shape's own fields (checkShape).
    void checkContent(std::vector<FieldFault>& faults) const final;
    // Why Box2D could not build this shape where it stands now ("" when it can); the game
    // logs it and goes on without the shape, `quillo bake --check` refuses it.
    std::string shapeFault() const;

protected:
    // Values of the shape's own fields that no shape can be made of (checked on load).
    virtual void checkShape(std::vector<FieldFault>& faults) const = 0;
    // Adds the shape's Box2D shapes in the body's frame; returns an error text when the
    // shape cannot be built (too small, too few points...).
    virtual std::string makeShapes(const ShapeFrame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const = 0;
    // Whether a point of the collider's local space (before `offset`) lies inside.
    virtual bool containsLocal(Vec2 local) const = 0;

private:
    friend class PhysicsWorld;
    friend void registerPhysicsTypes(Registry& registry);
    template <class>
    friend class PendingSet;
    float friction_ = 0.4f;   // "friction": Coulomb coefficient, 0 and up
    float bounciness_ = 0;    // "bounciness": restitution, 0 (dead) to 1 (elastic)
    float density_ = 1;       // "density": kg per square world unit, for auto mass
    bool isTrigger_ = false;  // "isTrigger": a sensor that notifies and never collides
    // The body found last: one on the collider's own object always wins, so such a find
    // stays good while that body lives; any other is looked for again.
    mutable Ref<RigidBody2D> foundBody_;
    void fixtureGone(b2Fixture* fixture);  // its body was destroyed
    void unlink();                         // the physics world goes away
    PhysicsWorld* physics_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    b2Body* host_ = nullptr;       // body the fixtures are on
    b2Body* ownBody_ = nullptr;    // the static body made for a collider without a rigid body
    uint64_t ownBodyRevision_ = ~0ull;
    Vec2 builtScale_;
    int appliedLayer_ = -1;  // the layer the fixtures were filtered with
    bool dirty_ = true;
    bool pending_ = false;  // waits in the physics world's list of changed colliders
    bool active_ = false;
    bool reportedFault_ = false;
};

}  // namespace quillo
