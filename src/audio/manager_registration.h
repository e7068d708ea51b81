// The one registered manager of a kind, held weakly across scene loads: destroyed, doomed or
// of another world, it counts as absent.
#pragma once

#include "core/ref.h"
#include "core/scene_object.h"
#include "core/world.h"

namespace quillo {

template <class T>
T* registeredIn(const Ref<T>& slot, const World& world) {
    T* t = slot.get();
    if (!t || &t->world() != &world || t->sceneObject().destroyPending()) return nullptr;
    return t;
}

// The registered manager, else the first active one among the loaded objects, which is then
// registered and kept across scene loads; null when the world holds none.
template <class T>
T* lookUpManager(Ref<T>& slot, World& world) {
    if (T* t = registeredIn(slot, world)) return t;
    T* found = world.findFirst<T>();
    if (!found) return nullptr;
    slot = Ref<T>(found);
    world.makePersistent(found->sceneObject());
    return found;
}

}  // namespace quillo
