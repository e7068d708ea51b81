/*
 * Pops a toy that enters the trigger: it checks the layer, hides the toy's sprites, then counts
 * the pop and plays the burst, sound and shake. Whether any sprite was still showing decides if
 * the touch counts, so no separate list of popped toys is kept.
 */
#include "level/toy_pop.h"

#include <functional>

#include "audio/sound_manager.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tween.h"

namespace quillo {
namespace {

// Hides every picture of the object and its children; false when none was showing (popped
// already, or nothing to see).
bool hidePictures(SceneObject& object) {
    bool any = false;
    std::function<void(SceneObject&)> hide = [&](SceneObject& o) {
        for (auto* sprite : o.getComponents<SpriteRenderer>())
            if (sprite->enabled()) {
                sprite->setEnabled(false);
                any = true;
            }
        for (auto* child : o.transform().children()) hide(*child);
    };
    hide(object);
    return any;
}

}  // namespace

void ToyPop::onTriggerEnter(Component& otherCollider) {
    SceneObject& toy = otherCollider.sceneObject();
    if (!layersToDetect.contains(toy.layer())) return;
    Vec2 where = toy.transform().position().xy();
    // A second collider of the same toy finds its sprites already off and stops here, before the
    // count and the effects.
    if (!hidePictures(toy)) return;
    ++popped_;
    if (Burst) Burst->BurstAt(where, BurstCount);
    if (SoundManager* sound = SoundManager::instance(world())) sound->PlaySoundEffectOneShoot(PopSound);
    if (CameraShake) CameraShake->Play();
}

}  // namespace quillo
