// Where sources' sounds go: the SDL2_mixer device or the headless simulation. A voice is one
// playing of a clip, named by an id that goes stale once the voice ends.
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"

namespace quillo {

using VoiceId = std::uint64_t;  // 0: no voice
inline constexpr VoiceId kNoVoice = 0;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Prepares a clip's samples once, before its first voice; false (and why) when it cannot.
    virtual bool load(const AudioClip& clip, std::string& error) = 0;
    // Starts a voice from the beginning of the clip; kNoVoice when none can be had.
    virtual VoiceId start(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void stop(VoiceId voice) = 0;
    // Started, not paused and not yet at its end.
    virtual bool sounding(VoiceId voice) const = 0;
    // Started and not yet at its end or stopped, paused or not.
    virtual bool held(VoiceId voice) const = 0;
    // Moves simulated voices on; a device moves its own.
    virtual void advance(double /*seconds*/) {}
    virtual bool hasDevice() const = 0;
};

}  // namespace quillo
