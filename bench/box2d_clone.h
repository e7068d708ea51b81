// Copies a Box2D world body by body (fixtures, mass, velocities, sleep state, hinge joints)
// into a bare b2World with no listeners: the raw anchor of a level's physics. Our layers'
// collision matrix becomes Box2D's own category and mask bits, as a raw program would filter.
#pragma once

#include <box2d/box2d.h>

#include <vector>

namespace quillo {
class CollisionMatrix;
}

namespace quillo::bench {

struct ClonedWorld {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> bodies;  // in the source's body order
    int unclonedJoints = 0;       // joints of kinds the game does not make
    int unfilteredFixtures = 0;   // on layers beyond Box2D's 16 categories: they collide with all
};

void cloneWorld(const b2World& source, ClonedWorld& out, const CollisionMatrix& matrix);

}  // namespace quillo::bench
