/*
 * Ties a collider to its physics world and answers point tests for it. Changes are not built at
 * once: refresh() marks the collider, and its fixtures are made again at the next sync. Screen
 * points go through the camera that shows the object's layer, then into local space.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace quillo {

Vec2 ShapeFrame::toBody(Vec2 colliderLocal) const {
    // Goes by way of world space, taking off the body's position before its turn. The body's scale
    // is not undone, so lengths stay in world units.
    return rotated(collider.transformPoint(colliderLocal) - bodyPosition, -bodyRotation);
}

float ShapeFrame::radiusScale() const {
    Vec2 s = collider.lossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

RigidBody2D* Collider2D::attachedRigidbody() const {
    if (RigidBody2D* known = foundBody_.get(); known && known->body() && &known->sceneObject() == &sceneObject())
        return known;
    // A rigid body component that has no Box2D body is passed over, and the search goes on
    // upwards.
    for (SceneObject* o = &sceneObject(); o; o = o->transform().parent())
        if (auto* rb = o->getComponent<RigidBody2D>(); rb && rb->body()) {
            foundBody_ = Ref<RigidBody2D>(rb);
            return rb;
        }
    foundBody_.reset();
    return nullptr;
}

bool Collider2D::overlapPoint(Vec2 world) const {
    // The offset is taken off in local space, so it turns and scales with the object.
    return containsLocal(transform().inverseTransformPoint(world) - offset);
}

bool Collider2D::hitsScreenPoint(Vec2 screen) const {
    if (!isActiveAndEnabled()) return false;
    Camera* camera = Camera::showing(world(), sceneObject().layer());
    if (!camera) return false;
    const Screen* shown = world().services().find<Screen>();
    Screen fallback;
    const Screen& size = shown ? *shown : fallback;
    PixelRect vp = camera->viewportPixels(size);
    if (screen.x < vp.x || screen.y < vp.y || screen.x > vp.x + vp.w || screen.y > vp.y + vp.h) return false;
    return overlapPoint(camera->screenToWorld(screen, size));
}

float Collider2D::hitPriority() const {
    // Deeper cameras draw on top; within one camera the nearer z (smaller) wins.
    Camera* camera = Camera::showing(world(), sceneObject().layer());
    float depth = camera ? camera->depth : -1000;
    // Depth 1 at z = 5 gives 995 and beats depth 0 at z = -3, which gives 3.
    return depth * 1000 - transform().position().z;
}

void Collider2D::refresh() {
    dirty_ = true;
    if (physics_) physics_->markChanged(*this);
}

void Collider2D::onAttached() {
    physics_ = PhysicsWorld::of(world());
    if (!physics_) {
        world().log().error("Collider on '" + sceneObject().path() + "': this world has no physics");
        return;
    }
    physics_->add(*this);
}

void Collider2D::onActivityChanged(bool active) {
    active_ = active;
    // Removed now rather than at the sync, so a switched-off collider stops touching things
    // immediately.
    if (!active && physics_) physics_->destroyFixtures(*this);
    refresh();  // built again at the next sync
}

void Collider2D::onDetached() {
    if (physics_) physics_->remove(*this);
    physics_ = nullptr;
}

void Collider2D::fixtureGone(b2Fixture* fixture) {
    if (std::erase(fixtures_, fixture) == 0) return;  // one it was letting go of itself
    if (fixtures_.empty()) host_ = nullptr;
    refresh();
}

void Collider2D::unlink() {
    // Only forgets the pointers and destroys nothing; with physics_ null, a later onDetached()
    // makes no call into the physics world.
    fixtures_.clear();
    host_ = ownBody_ = nullptr;
    physics_ = nullptr;
}

}  // namespace quillo
