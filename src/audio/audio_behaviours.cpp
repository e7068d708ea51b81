/*
 * Binds each audio behaviour to the text names it is reached by: a chain gives the registry the
 * component's name, its Behaviour base, and whichever fields and operations are open to use by
 * name. Member pointers tie every entry to real C++ members at compile time, but the names are
 * plain text to the compiler, so renaming an operation means also changing each place that calls
 * it by string.
 */
#include "audio/audio_behaviours.h"

#include "audio/control_class.h"
#include "audio/impact_sounds.h"
#include "audio/music_manager.h"
#include "audio/scene_music_triggers.h"
#include "audio/sfx_manager.h"
#include "audio/sound_controls.h"
#include "audio/sound_manager.h"
#include "core/type_builder.h"

namespace quillo {

// The hub and the managers declare this function a friend because some members bound here are
// private, such as ControlClass::raisePlaySFX and MusicManager::Play.
void registerAudioBehaviours(Registry& registry) {
    // The lower-case wrappers are bound because the raises proper are static, and the address of a
    // static function is not a member pointer.
    registry.component<ControlClass>("ControlClass")
        .base<Behaviour>()
        .op("Raise_MusicChange", &ControlClass::raiseMusicChange)
        .op("Raise_BGMChange", &ControlClass::raiseBGMChange)
        .op("Raise_SFXStop", &ControlClass::raiseSFXStop)
        .op("Raise_BGMLevel", &ControlClass::raiseBGMLevel)
        .op("Raise_PlaySFX", &ControlClass::raisePlaySFX);

    // Replays come back through delayed calls by name ("PlayBGMusic", "Play").
    registry.component<SoundManager>("SoundManager")
        .base<Behaviour>()
        .field("BGMusic", &SoundManager::BGMusic)
        .field("ForceMe", &SoundManager::ForceMe)
        .op("PlayBGMusic", &SoundManager::PlayBGMusic)
        .op("StopBGMusic", &SoundManager::StopBGMusic)
        .op("PlaySoundEffectOneShoot", &SoundManager::PlaySoundEffectOneShoot)
        .op("EnableSound", &SoundManager::EnableSound)
        .op("DisableSound", &SoundManager::DisableSound);

    // Play is private but still needs its entry: it re-arms itself with invoke("Play"), so the two
    // spellings must agree.
    registry.component<MusicManager>("MusicManager")
        .base<Behaviour>()
        .field("BGMusic", &MusicManager::BGMusic)
        .op("Play", &MusicManager::Play)
        .op("Stop", &MusicManager::Stop)
        .op("Pause", &MusicManager::Pause)
        .op("PlaySound", &MusicManager::PlaySound)
        .op("HandleSoundStatus", &MusicManager::HandleSoundStatus)
        .op("EnableSound", &MusicManager::EnableSound)
        .op("DisableSound", &MusicManager::DisableSound);

    // Playsfx and StopSFX have no entries, since SfxManager gives them to the hub as member
    // pointers when it starts.
    registry.component<SfxManager>("SfxManager").base<Behaviour>().field("BGMusic", &SfxManager::BGMusic);
    registry.component<MainmenBGM>("MainmenBGM").base<Behaviour>();
    registry.component<TriggerSound>("TriggerSound").base<Behaviour>();

    registry.component<SoundButton>("SoundButton")
        .base<Behaviour>()
        .field("key", &SoundButton::key)
        .op("OnClick", &SoundButton::OnClick);
    registry.component<SoundScroll>("SoundScroll")
        .base<Behaviour>()
        .field("key", &SoundScroll::key)
        .op("HandleSoundScroll", &SoundScroll::HandleSoundScroll);
    registry.component<ButtonClickSound>("ButtonClickSound")
        .base<Behaviour>()
        .field("_ButtonSound", &ButtonClickSound::_ButtonSound)
        .op("btn_Click", &ButtonClickSound::btn_Click);
    // The two counters go through getters, so they can be read by name but not set.
    registry.component<ImpactSoundLimiter>("ImpactSoundLimiter")
        .base<Behaviour>()
        .field("_ImpactSound", &ImpactSoundLimiter::_ImpactSound)
        .field("MinSpeed", &ImpactSoundLimiter::MinSpeed)
        .field("FullSpeed", &ImpactSoundLimiter::FullSpeed)
        .field("MaxPerSecond", &ImpactSoundLimiter::MaxPerSecond)
        .readOnly("played", [](const ImpactSoundLimiter& l) { return l.played(); })
        .readOnly("dropped", [](const ImpactSoundLimiter& l) { return l.dropped(); });
    registry.component<ImpactSound>("ImpactSound").base<Behaviour>().field("limiter", &ImpactSound::limiter);
}

}  // namespace quillo
