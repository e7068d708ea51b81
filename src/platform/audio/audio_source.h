// A sound emitter on a scene object: one clip it plays (looping or not, paused and resumed,
// stopped) and any number of one-shot clips over it. Every play, pause and stop is recorded
// as a world event ("audio-play", "audio-pause", "audio-stop"). Without an audio system in the
// world, or with a clip that cannot be had, the source stays silent.
#pragma once

#include <vector>

#include "core/asset_ref.h"
#include "core/component.h"
#include "platform/audio/audio_backend.h"

namespace quillo {

class AudioSystem;
class Registry;

class AudioSource : public Component {
public:
    AudioClipRef clip;         // what `play` plays
    bool loop = false;         // the clip starts over at its end
    float volume = 1;          // 0 to 1
    bool playOnStart = false;  // plays whenever the source becomes active

    // Plays `clip` from its beginning, ending whatever the source played before.
    void play();
    // Holds the clip where it is; `unpause` goes on from there, `play` starts it over.
    void pause();
    void unpause();
    // Ends the clip and every one-shot.
    void stop();
    // True while the source's own clip sounds (one-shots do not count; paused does not).
    bool isPlaying() const;
    // Plays `oneShot` once over whatever the source plays, leaving `clip` as it is.
    void playOneShot(const AudioClipRef& oneShot);

    // The clip now sounding or held (the last one played), which `clip` may since have left.
    const AudioClipRef& playingClip() const { return playingClip_; }

    void onActivityChanged(bool active) override;
    void onDetached() override;
    void addToDump(nlohmann::ordered_json& objectEntry) const override;

private:
    AudioSystem* system() const;
    void record(const char* kind, const AudioClipRef& what, bool withLoop, bool oneShot = false);
    // Ends every voice; records a stop only when the clip was still playing or paused.
    void silence();

    VoiceId voice_ = kNoVoice;
    AudioClipRef playingClip_;
    std::vector<VoiceId> oneShots_;
};

void registerAudioSourceType(Registry& registry);

}  // namespace quillo
