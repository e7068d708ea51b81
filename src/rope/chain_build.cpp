#include "rope/chain_build.h"

#include <vector>

namespace quillo {

int linksOnLeg(float legLength, float pitch) {
    double count = static_cast<double>(legLength) / static_cast<double>(pitch);
    if (!std::isfinite(count) || count <= 0) return 0;
    return static_cast<int>(count + 1e-4);
}

JointLimits bendLimits(float theta, float previousTheta) {
    // Not brought into any range: the links' rotations are not either. The factor is 180/pi
    // rounded once; kRadToDeg, divided in floats, lies one step below it, and the built joints'
    // limits would move.
    float delta = (theta - previousTheta) * 57.29578f;
    return {delta - 30, delta + 30};
}

namespace {
const SceneObject& rootOf(const SceneObject& object) {
    const SceneObject* o = &object;
    while (SceneObject* p = o->transform().parent()) o = p;
    return *o;
}
}  // namespace

float menuScale(const SceneObject& object) { return rootOf(object).transform().localScale().y; }

Vec3 rootLocalScale(const SceneObject& object) { return rootOf(object).transform().localScale(); }

void removeHingeJoints(World& world, SceneObject& object) {
    for (auto* joint : object.getComponents<HingeJoint2D>()) world.destroyImmediate(*joint);
}

void removeChildren(World& world, SceneObject& object, bool keepLast) {
    const size_t keep = keepLast ? 1 : 0;
    while (object.transform().children().size() > keep) {
        SceneObject* first = object.transform().children().front();
        size_t before = object.transform().children().size();
        world.destroyImmediate(*first);
        if (object.transform().children().size() == before) break;  // never loop on a child that stays
    }
}

}  // namespace quillo
