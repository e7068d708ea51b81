/*
 * Searches for a switched-on source of the pointer's kind; one that is off or of the other kind
 * still counts as present.
 */
#include "platform/input/input_source.h"

#include "core/world.h"

namespace quillo {

bool inputSourceOn(World& world, bool fromMouse) {
    bool any = false;
    for (auto& o : world.objects()) {
        if (o->destroyPending()) continue;
        for (auto* source : o->getComponents<InputSource>()) {
            any = true;
            if (source->takes(fromMouse) && source->isActiveAndEnabled()) return true;
        }
    }
    return !any;
}

}  // namespace quillo
