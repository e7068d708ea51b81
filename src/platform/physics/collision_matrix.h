// Which layers collide with which: 32 rows of layer bits read from the project settings'
// "collisionMatrix". Box2D's filter bits hold only 16 categories, so the physics world's
// contact filter asks this matrix with the layers of the two colliders.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/content_fault.h"

namespace quillo {

class Content;

class CollisionMatrix {
public:
    CollisionMatrix() { rows_.fill(0xffffffffu); }

    // Reads `"collisionMatrix": {"Toy": ["Default", "Toy"], ...}` from project.json. A listed
    // layer collides only with the layers in its list; unlisted layers collide with all.
    // Faults (unknown layer names, wrong value types) are added to `faults`; the entries at
    // fault are left out and everything else still applies.
    static CollisionMatrix fromContent(const Content& content, std::vector<ContentFault>& faults);

    // A pair collides only when both of its rows allow it, so the matrix is always symmetric.
    bool collides(int layerA, int layerB) const;
    void set(int layerA, int layerB, bool collide);

    uint32_t row(int layer) const { return rows_[static_cast<size_t>(layer & 31)]; }

private:
    std::array<uint32_t, 32> rows_;
};

}  // namespace quillo
