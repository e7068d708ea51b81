// Plays numbered effects on its own source when asked through the audio hub; it belongs to
// its scene. The "Sound" switch is not consulted.
#pragma once

#include <vector>

#include "core/asset_ref.h"
#include "core/behaviour.h"

namespace quillo {

class AudioSource;
class Registry;

class SfxManager : public Behaviour {
public:
    std::vector<AudioClipRef> BGMusic;  // the numbered effects

    void onStart() override;
    AudioSource* source() const;

private:
    friend void registerAudioBehaviours(Registry& registry);
    void Playsfx(int index);
    void StopSFX();
};

}  // namespace quillo
