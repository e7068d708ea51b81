// Playback without a device: each voice's position moves on as the audio system advances it,
// so a clip that does not loop stops sounding once its length has gone by.
#pragma once

#include <unordered_map>

#include "platform/audio/audio_backend.h"

namespace quillo {

class HeadlessAudioBackend final : public AudioBackend {
public:
    bool load(const AudioClip&, std::string&) override { return true; }
    VoiceId start(const AudioClip& clip, bool loop, float volume) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override { voices_.erase(voice); }
    bool sounding(VoiceId voice) const override;
    bool held(VoiceId voice) const override { return voices_.count(voice) > 0; }
    void advance(double seconds) override;
    bool hasDevice() const override { return false; }

    // Seconds into the clip; negative when the voice is gone.
    double position(VoiceId voice) const;
    size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        double length;
        bool loop;
        bool paused = false;
        double position = 0;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace quillo
