/*
 * Reads the layer matrix from the project settings and answers whether two layers collide. Each
 * layer owns a 32-bit row in which bit n stands for layer n, and every row starts with all bits
 * set. Loading replaces just the rows of the layers it can read, and a pair collides only if each
 * row has the other's bit.
 */
#include "platform/physics/collision_matrix.h"

#include "core/content.h"
#include "core/json.h"

namespace quillo {

namespace {
constexpr const char* kKey = "collisionMatrix";
}

CollisionMatrix CollisionMatrix::fromContent(const Content& content, std::vector<ContentFault>& faults) {
    CollisionMatrix m;
    const Json& project = content.projectSettings();
    if (!project.is_object() || !project.contains(kKey)) return m;
    std::string file = (content.dir() / "project.json").string();
    const Json& matrix = project[kKey];
    if (!matrix.is_object()) {
        faults.push_back({file, "", kKey, "expected an object of layer name to list of layer names"});
        return m;
    }
    for (auto& [name, list] : matrix.items()) {
        int layer = content.layerIndex(name);
        if (layer < 0) {
            faults.push_back({file, "", std::string(kKey) + "." + name, "unknown layer '" + name + "'"});
            continue;
        }
        if (!list.is_array()) {
            faults.push_back({file, "", std::string(kKey) + "." + name, "expected a list of layer names"});
            continue;
        }
        uint32_t bits = 0;
        for (auto& other : list) {
            int index = other.is_string() ? content.layerIndex(other.get<std::string>()) : -1;
            if (index < 0) {
                faults.push_back({file, "", std::string(kKey) + "." + name,
                                  "unknown layer " + (other.is_string() ? "'" + other.get<std::string>() + "'" : jsonText(other))});
                continue;
            }
            // Bits gather per listed layer: indices 0 and 3 give 1 | 8 = 9.
            bits |= 1u << index;
        }
        // The whole row is replaced, so an empty list, or one with no known name, leaves 0 and the
        // layer collides with nothing.
        m.rows_[static_cast<size_t>(layer)] = bits;
    }
    return m;
}

bool CollisionMatrix::collides(int a, int b) const {
    return ((row(a) >> (b & 31)) & 1u) && ((row(b) >> (a & 31)) & 1u);
}

// Both rows are written because collides() needs both bits. With a equal to b the two references
// are the same row and the second write changes nothing.
void CollisionMatrix::set(int a, int b, bool collide) {
    auto& ra = rows_[static_cast<size_t>(a & 31)];
    auto& rb = rows_[static_cast<size_t>(b & 31)];
    if (collide) {
        ra |= 1u << (b & 31);
        rb |= 1u << (a & 31);
    } else {
        ra &= ~(1u << (b & 31));
        rb &= ~(1u << (a & 31));
    }
}

}  // namespace quillo
