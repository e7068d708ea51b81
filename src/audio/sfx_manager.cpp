/*
 * Subscribes to the hub's effect events on start and serves them from a single source, so a new
 * effect takes over the clip of the one before.
 */
#include "audio/sfx_manager.h"

#include "audio/control_class.h"
#include "core/log.h"
#include "core/scene_object.h"
#include "platform/audio/audio_source.h"

namespace quillo {

AudioSource* SfxManager::source() const { return sceneObject().getComponent<AudioSource>(); }

void SfxManager::onStart() {
    ControlClass::Event_onPlaySFX().subscribe(ControlClass::FunInt(*this, &SfxManager::Playsfx));
    ControlClass::Event_SFXStop().subscribe(ControlClass::FunNoPara(*this, &SfxManager::StopSFX));
}

// With 5 clips, indices 0 to 3 play. The size is cast to int before 1 is taken off, so an empty
// list gives -1 and refuses every index instead of wrapping round.
void SfxManager::Playsfx(int index) {
    // The list's last effect is never played; a negative index names no effect at all.
    if (index < 0 || index >= static_cast<int>(BGMusic.size()) - 1) return;
    AudioSource* src = source();
    if (!src) return;
    src->clip = BGMusic[static_cast<size_t>(index)];
    src->play();
    log().info("SFX played index :" + std::to_string(index));
}

void SfxManager::StopSFX() {
    if (AudioSource* src = source()) src->stop();
}

}  // namespace quillo
