/*
 * Answers a body entering the trigger with the effects that are configured. The layer and Once
 * checks come first, then hiding the body, and only a touch that passes them all is counted and
 * gets the animator trigger, burst, sound and tween.
 */
#include "level/touch_reaction.h"

#include <functional>

#include "audio/sound_manager.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/render/animator.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tween.h"

namespace quillo {
namespace {

// Hides every picture of the object and its children; false when none was showing.
bool hidePictures(SceneObject& object) {
    bool any = false;
    // A std::function, because the lambda has to call itself by name to walk down the children.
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

void TouchReaction::onTriggerEnter(Component& otherCollider) {
    SceneObject& toucher = otherCollider.sceneObject();
    // Once looks at counted reactions, so a touch that ends at the hiding step below does not use
    // it up.
    if (!layersToDetect.contains(toucher.layer()) || (Once && reactions_ > 0)) return;
    Vec2 where = toucher.transform().position().xy();
    // A toy popped already (two of its colliders in the zone) pops once.
    if (HideToucher && !hidePictures(toucher)) return;
    ++reactions_;
    if (!ToucherTrigger.empty())
        if (auto* anim = toucher.getComponent<Animator>()) anim->SetTrigger(ToucherTrigger);
    if (ParticleEmitter* burst = Burst.get()) {
        // Only an emitter that still has a parent is detached; with no parent left to go with, it
        // is told to destroy itself when done.
        if (DetachBurst && burst->sceneObject().transform().parent()) {
            burst->sceneObject().transform().setParent(nullptr);
            burst->destroyWhenDone = true;
        }
        burst->BurstAt(where, BurstCount);
    }
    if (!Sound.empty())
        if (SoundManager* sound = SoundManager::instance(world())) sound->PlaySoundEffectOneShoot(Sound);
    if (Tween* tween = Play.get()) tween->Play();
}

}  // namespace quillo
