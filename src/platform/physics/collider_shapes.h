// The collider shapes: box, circle, polygon (any simple outline, split into convex parts)
// and edge chain (two-sided segments, for ground lines and walls).
#pragma once

#include <vector>

#include "platform/physics/collider.h"

namespace quillo {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};  // width and height, local units

protected:
    void checkShape(std::vector<FieldFault>& faults) const override;
    std::string makeShapes(const ShapeFrame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const override;
    bool containsLocal(Vec2 local) const override;
    ShapeBox localBox() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // local units (scaled by the larger world scale)

protected:
    void checkShape(std::vector<FieldFault>& faults) const override;
    std::string makeShapes(const ShapeFrame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const override;
    bool containsLocal(Vec2 local) const override;
    ShapeBox localBox() const override;
};

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;  // outline in local coordinates, either winding

protected:
    void checkShape(std::vector<FieldFault>& faults) const override;
    std::string makeShapes(const ShapeFrame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const override;
    bool containsLocal(Vec2 local) const override;
    ShapeBox localBox() const override;
};

class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;  // an open chain of segments in local coordinates

protected:
    void checkShape(std::vector<FieldFault>& faults) const override;
    std::string makeShapes(const ShapeFrame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const override;
    bool containsLocal(Vec2 local) const override;  // a line holds no area: never
    ShapeBox localBox() const override;
};

}  // namespace quillo
