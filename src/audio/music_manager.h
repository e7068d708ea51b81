// The second music manager: its own track list (0: menus, 1 and up: levels) chosen by the
// loaded scene and replayed after each track's length, its own one-shot effects, and the
// switch toggles the sound button drives. One is registered at a time and carried across
// scene loads; a later one removes itself on creation.
#pragma once

#include <string>
#include <vector>

#include "core/asset_ref.h"
#include "core/behaviour.h"

namespace quillo {

class AudioSource;
class Registry;

class MusicManager : public Behaviour {
public:
    std::vector<AudioClipRef> BGMusic;  // 0: menus, 1 and up: levels

    static MusicManager* instance(World& world);

    void Stop();
    void Pause();
    void PlaySound(const AudioClipRef& Clip);
    void HandleSoundStatus(std::string key);
    void EnableSound(std::string key);
    void DisableSound(std::string key);

    void onCreate() override;
    void onStart() override;

    AudioSource* source() const;

private:
    friend void registerAudioBehaviours(Registry& registry);
    void Play();
    void OnMusicChange();
    void OnMusicLevelChange();

};

}  // namespace quillo
