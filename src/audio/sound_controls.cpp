/*
 * Passes interface input to the managers, looking them up on each call so that no pointer is held
 * across scene loads. The toggle goes through MusicManager, the slider and the click sound through
 * SoundManager; without a manager the input does nothing.
 */
#include "audio/sound_controls.h"

#include "audio/music_manager.h"
#include "audio/sound_manager.h"
#include "audio/sound_switches.h"
#include "core/log.h"
#include "core/scene_object.h"

namespace quillo {


void SoundButton::OnClick() {
    if (MusicManager* manager = MusicManager::instance(world())) manager->HandleSoundStatus(key);
}

void SoundScroll::onStart() {
    Scroll = sceneObject().getComponent<UiProgressBar>();
    if (!Scroll)
        log().error("SoundScroll on '" + sceneObject().path() + "': no scroll bar on its object");
    SoundSwitches switches(world());
    // The default is stored before the bar is set, so a switch never saved shows as 1.
    if (!switches.has(key)) switches.set(key, 1);
    if (Scroll) Scroll->setValue(static_cast<float>(switches.get(key)));
}

std::optional<float> SoundScroll::scrollValue() const {
    if (!Scroll) return std::nullopt;
    return Scroll->Value();
}

void SoundScroll::HandleSoundScroll() {
    std::optional<float> value = scrollValue();
    if (!value) return;
    SoundManager* manager = SoundManager::instance(world());
    if (!manager) return;
    // Only the exact ends act: a value of 0.5 leaves the switch as it was.
    if (*value == 0.0f) manager->DisableSound(key);
    if (*value == 1.0f) manager->EnableSound(key);
}

void ButtonClickSound::btn_Click() {
    log().info("bttttttttttttttttttttttttn ");
    if (SoundManager* manager = SoundManager::instance(world())) manager->PlaySoundEffectOneShoot(_ButtonSound);
}

}  // namespace quillo
