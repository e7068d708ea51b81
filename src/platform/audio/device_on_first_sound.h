// The sound device opened when the game first needs it (a clip prepared for playing, or asked
// whether there is a device), not at start: SDL audio and the mixer cost start-up time, and
// a scene that plays nothing never opens them. With no device, one log line and the silent
// simulation stand in, as they would at start.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace quillo {

class Log;

class DeviceOnFirstSound final : public AudioBackend {
public:
    DeviceOnFirstSound(Log& log, std::string driver) : log_(log), driver_(std::move(driver)) {}

    bool load(const AudioClip& clip, std::string& error) override { return device().load(clip, error); }
    VoiceId start(const AudioClip& clip, bool loop, float volume) override {
        return device().start(clip, loop, volume);
    }
    // Voices exist only once the device does; before that there is nothing to change.
    void pause(VoiceId voice) override {
        if (inner_) inner_->pause(voice);
    }
    void resume(VoiceId voice) override {
        if (inner_) inner_->resume(voice);
    }
    void stop(VoiceId voice) override {
        if (inner_) inner_->stop(voice);
    }
    bool sounding(VoiceId voice) const override { return inner_ && inner_->sounding(voice); }
    bool held(VoiceId voice) const override { return inner_ && inner_->held(voice); }
    void advance(double seconds) override {
        if (inner_) inner_->advance(seconds);
    }
    bool hasDevice() const override { return device().hasDevice(); }
    // Whether the device (or its silent stand-in) has been opened yet.
    bool opened() const { return inner_ != nullptr; }

private:
    AudioBackend& device() const;

    Log& log_;
    std::string driver_;
    mutable std::unique_ptr<AudioBackend> inner_;
};

}  // namespace quillo
