/*
 * Answers two questions that come up while a value is read, which object a reference means and
 * which number a layer name has, from the world given at construction.
 */
#include "core/world_context.h"

#include "core/scene_loader.h"
#include "core/world.h"

namespace quillo {

WorldReadContext::WorldReadContext(World& world) : ReadContext(world.registry()), world_(world) {}

void WorldReadContext::resolve(const Json& node, const RefKind& kind, std::function<void(Object*)> assign) {
    assign(resolveRefNode(node, kind, world_, [&](const std::string& path) { return world_.find(path); }));
}

int WorldReadContext::layerIndex(const std::string& name) {
    int index = world_.content().layerIndex(name);
    // A negative index marks a name the content does not list; throwing here keeps it from
    // reaching a caller as a layer number.
    if (index < 0) throw FieldError{"unknown layer '" + name + "'"};
    return index;
}

}  // namespace quillo
