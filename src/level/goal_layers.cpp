/*
 * Looks the layers up by name on each call and recognises toys by them.
 */
#include "level/goal_layers.h"

#include "core/content.h"
#include "core/scene_object.h"
#include "core/world.h"

namespace quillo {

int toyLayer(const World& world) { return world.content().layerIndex("Toy"); }

int defaultLayer(const World& world) {
    int index = world.content().layerIndex("Default");
    return index < 0 ? 0 : index;
}

bool isOnToyLayer(const Component& collider) {
    // Without a "Toy" layer the index is -1, and no collider counts as a toy.
    int toy = toyLayer(collider.world());
    return toy >= 0 && collider.sceneObject().layer() == toy;
}

}  // namespace quillo
