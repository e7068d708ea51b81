// Position, rotation (degrees, counter-clockwise) and scale of a scene object, relative to
// its parent, with the ordered list of children.
#pragma once

#include <cstdint>
#include <vector>

#include "core/math.h"

namespace quillo {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& sceneObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; touch(); }
    void setLocalRotation(float degrees) { localRotation_ = degrees; touch(); }
    void setLocalScale(Vec3 s);

    // World pose, composed through the parents once per change and kept until the next
    // (so reading it every frame costs nothing, however deep the object lies).
    Vec3 position() const { return world().position; }
    float rotation() const { return world().rotation; }
    Vec2 lossyScale() const { return world().scale; }
    void setPosition(Vec3 world);
    void setRotation(float worldDegrees);
    // Places the object in the plane (world x, y and rotation) keeping its own depth; one
    // pass through the parents, as the physics write-back wants every step.
    void setWorldPose2D(Vec2 world, float worldDegrees);

    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;

    SceneObject* parent() const { return parent_; }
    // Keeps the world pose when keepWorld is true, as a level author would expect when
    // re-parenting at run time; scene loading sets local values afterwards. A parent
    // inside this object's own subtree is refused (it would make a loop).
    void setParent(SceneObject* parent, bool keepWorld = true);
    bool isAncestorOf(const SceneObject& other) const;
    const std::vector<SceneObject*>& children() const { return children_; }
    int siblingIndex() const;

    // Grows whenever this transform or one of its parents changes; lets the physics layer
    // notice moved objects without callbacks or walks up the hierarchy.
    uint64_t worldRevision() const { return worldRevision_; }
    // Number of parents above this object.
    int depth() const { return depth_; }

private:
    // Passes the change down, so that reading a revision never walks the parents.
    void touch();
    void updateDepth();

    struct WorldPose {
        Vec3 position;
        float rotation = 0;
        Vec2 scale{1, 1};
    };
    const WorldPose& world() const;

    SceneObject& owner_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    uint64_t worldRevision_ = 0;
    int depth_ = 0;
    mutable WorldPose world_;
    mutable uint64_t worldPoseRevision_ = ~0ull;  // the revision world_ was composed at
};

}  // namespace quillo
