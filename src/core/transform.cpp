/*
 * Composes world poses on demand from local values and keeps the parent and child links. A change
 * of a local value or of the parent calls touch, which raises worldRevision_ through the whole
 * subtree; world() recomposes its cached pose only when that number differs from the one it was
 * made at. Setters that take world values convert them through the parent and store local ones.
 */
#include "core/transform.h"

#include <algorithm>

#include "core/scene_object.h"
#include "core/world.h"

namespace quillo {

const Transform::WorldPose& Transform::world() const {
    if (worldPoseRevision_ == worldRevision_) return world_;
    Vec2 s{localScale_.x, localScale_.y};
    if (!parent_) {
        world_ = {localPosition_, localRotation_, s};
    } else {
        const Transform& p = parent_->transform();
        const WorldPose& up = p.world();
        Vec2 at = p.transformPoint(localPosition_.xy());
        // Rotations add and scales multiply per axis: 30 degrees under a parent at 90 gives 120,
        // scale 2 under 3 gives 6. Depth z is only added, never scaled.
        world_ = {{at.x, at.y, up.position.z + localPosition_.z}, up.rotation + localRotation_, {s.x * up.scale.x, s.y * up.scale.y}};
    }
    worldPoseRevision_ = worldRevision_;
    return world_;
}

// The order is scale, turn, shift: with scale 2, rotation 90 and position (5, 0), the point (1, 0)
// becomes (2, 0), then (0, 2), then (5, 2).
Vec2 Transform::transformPoint(Vec2 local) const {
    Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    Vec2 inParent = rotated(scaled, localRotation_) + localPosition_.xy();
    return parent_ ? parent_->transform().transformPoint(inParent) : inParent;
}

// Undoes transformPoint by starting at the outermost parent and reversing its steps: shift back,
// turn back, divide by the scale.
Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    Vec2 inParent = parent_ ? parent_->transform().inverseTransformPoint(world) : world;
    Vec2 unrotated = rotated(inParent - localPosition_.xy(), -localRotation_);
    // A zero scale flattens its axis and cannot be undone; dividing by 1 instead avoids infinity
    // and NaN.
    float sx = localScale_.x != 0 ? localScale_.x : 1, sy = localScale_.y != 0 ? localScale_.y : 1;
    return {unrotated.x / sx, unrotated.y / sy};
}

void Transform::setPosition(Vec3 world) {
    if (!parent_) {
        setLocalPosition(world);
        return;
    }
    const Transform& p = parent_->transform();
    Vec2 local = p.inverseTransformPoint(world.xy());
    setLocalPosition({local.x, local.y, world.z - p.position().z});
}

void Transform::setWorldPose2D(Vec2 world, float worldDegrees) {
    Vec2 local = world;
    float rotation = worldDegrees;
    if (parent_) {
        const Transform& p = parent_->transform();
        local = p.inverseTransformPoint(world);
        rotation = worldDegrees - p.rotation();
    }
    // Stored directly instead of through the two setters, so that the subtree is touched once.
    localPosition_.x = local.x;
    localPosition_.y = local.y;
    localRotation_ = rotation;
    touch();
}

void Transform::setRotation(float worldDegrees) {
    setLocalRotation(parent_ ? worldDegrees - parent_->transform().rotation() : worldDegrees);
}

void Transform::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_ || (parent && isAncestorOf(*parent))) return;
    // Read before the links change, because composing the pose may go through the parent, which
    // must still be the old one.
    Vec3 worldPos = position();
    float worldRot = rotation();
    if (parent_) {
        auto& siblings = parent_->transform().children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &owner_), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->transform().children_.push_back(&owner_);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    updateDepth();
    // Needed even without keepWorld: the local values are then unchanged, but the world pose of
    // the whole subtree is not.
    touch();
    owner_.world().noteStructureChange();
}

bool Transform::isAncestorOf(const SceneObject& other) const {
    for (const SceneObject* o = &other; o; o = o->transform().parent())
        if (o == &owner_) return true;
    return false;
}

void Transform::setLocalScale(Vec3 s) {
    if (s == localScale_) return;  // animations re-set it every frame; nothing changed
    localScale_ = s;
    touch();
    owner_.world().noteStructureChange();
}

void Transform::touch() {
    ++worldRevision_;
    for (SceneObject* child : children_) child->transform().touch();
}

void Transform::updateDepth() {
    depth_ = parent_ ? parent_->transform().depth_ + 1 : 0;
    for (SceneObject* child : children_) child->transform().updateDepth();
}

int Transform::siblingIndex() const {
    // Roots have no sibling list here, so each of them reports 0.
    if (!parent_) return 0;
    const auto& siblings = parent_->transform().children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), &owner_) - siblings.begin());
}

}  // namespace quillo
