// Playback on the sound device through SDL2_mixer. Every source plays on mixer channels (music
// too), so any number of sources can sound at once; channels are added as they run out.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace quillo {

class SdlMixerAudioBackend final : public AudioBackend {
public:
    // Opens the device (`driver` names an SDL audio driver; empty lets SDL choose). Nullptr,
    // with the reason in `error`, when there is none.
    static std::unique_ptr<SdlMixerAudioBackend> open(const std::string& driver, std::string& error);
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;

    bool load(const AudioClip& clip, std::string& error) override;
    VoiceId start(const AudioClip& clip, bool loop, float volume) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    bool sounding(VoiceId voice) const override;
    bool held(VoiceId voice) const override;
    bool hasDevice() const override { return true; }

private:
    SdlMixerAudioBackend() = default;
    // The channel the voice still owns, or -1 once another voice took it over.
    int channelOf(VoiceId voice) const;

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<VoiceId> channelOwner_;
    VoiceId next_ = 1;
};

}  // namespace quillo
