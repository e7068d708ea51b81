// The main audio manager: background music chosen by the loaded scene and replayed after each
// track's length, one-shot effects of play and interface, and the looping effects of other
// objects' sources; governed by the "Music" and "Sound" switches. One is registered at a time
// and carried across scene loads (a later one removes itself unless it has `ForceMe`).
#pragma once

#include <cstdint>

#include <string>
#include <vector>

#include "core/asset_ref.h"
#include "core/behaviour.h"

namespace quillo {

class AudioSource;
class Registry;

class SoundManager : public Behaviour {
public:
    std::vector<AudioClipRef> BGMusic;  // 0: intro, 1: menus, 2 and up: levels
    bool ForceMe = false;               // replaces a manager already registered instead of giving way

    // The registered manager, else an active one of the loaded scene (then registered and
    // kept); null when there is none at all.
    static SoundManager* instance(World& world);

    void PlayBGMusic();
    void StopBGMusic();
    void PlaySoundEffectOneShoot(const AudioClipRef& Clip);
    void PlaySoundEffect(AudioSource* _AudioSource, const AudioClipRef& _AudioClip);
    void StopSoundEffect(AudioSource* _AudioSource, const AudioClipRef& _AudioClip);
    void EnableSound(std::string key);
    void DisableSound(std::string key);

    void onCreate() override;
    void onStart() override;

    // The manager's own source (on its scene object); null when the object has none.
    AudioSource* source() const;
    bool isFirstChoice() const { return isFirst; }

private:
    friend void registerAudioBehaviours(Registry& registry);
    void AudioStatusHandle(std::string key);
    void OnMusicLevelChange();
    // Plays `index` of BGMusic from the beginning, unless that track already plays and
    // `onlyIfNotPlaying` is set.
    void playTrack(size_t index, bool onlyIfNotPlaying);

    bool isFirst = true;
    // The frame and scene of the last music choice: a level that starts the manager and
    // raises the level-music event in the same frame would otherwise choose (and play) twice.
    uint64_t choiceFrame_ = ~uint64_t{0};
    std::string choiceScene_;
};

}  // namespace quillo
