#include "platform/render/animation_system.h"

#include "core/scene_object.h"
#include "platform/render/animator.h"

namespace quillo {

void AnimationSystem::renderFrame(World& world) {
    float dt = world.deltaTime();
    for (auto& object : world.objects()) {
        if (!object->activeInHierarchy() || object->destroyPending()) continue;
        for (auto& c : object->components())
            if (auto* animator = dynamic_cast<Animator*>(c.get()); animator && animator->enabled()) animator->advance(dt);
    }
}

}  // namespace quillo
