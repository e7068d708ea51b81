/*
 * Plays one main voice and any number of overlapping one-shots through the world's audio system,
 * recording events as it goes. voice_ and oneShots_ hold the backend's ids, which may outlive the
 * voices they name. Losing activity or being detached ends both kinds through silence().
 */
#include "platform/audio/audio_source.h"

#include "core/type_builder.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/audio/audio_system.h"

namespace quillo {

// Looked up afresh on each call and null when the world has no audio system, so callers test it
// first.
AudioSystem* AudioSource::system() const { return world().services().find<AudioSystem>(); }

void AudioSource::record(const char* kind, const AudioClipRef& what, bool withLoop, bool oneShot) {
    Json detail{{"source", sceneObject().path()}, {"clip", what.name}};
    if (withLoop) detail["loop"] = loop;
    if (oneShot) detail["oneShot"] = true;
    world().recordEvent(kind, std::move(detail));
}

void AudioSource::play() {
    AudioSystem* audio = system();
    // The old voice must be stopped before its id is dropped, or it would play on with nothing
    // left to stop it by.
    if (audio && voice_ != kNoVoice) audio->backend().stop(voice_);
    voice_ = kNoVoice;
    // Kept apart from clip, which may be changed during playback; pause, unpause and silence
    // report the clip that was started. It is set even if the checks below prevent a start.
    playingClip_ = clip;
    if (!audio || !isActiveAndEnabled()) return;
    const AudioClip* c = audio->clip(clip.name);
    if (!c) return;
    voice_ = audio->backend().start(*c, loop, volume);
    record("audio-play", clip, true);
}

void AudioSource::pause() {
    AudioSystem* audio = system();
    if (!audio || voice_ == kNoVoice) return;
    audio->backend().pause(voice_);
    record("audio-pause", playingClip_, false);
}

void AudioSource::unpause() {
    AudioSystem* audio = system();
    if (!audio || voice_ == kNoVoice) return;
    audio->backend().resume(voice_);
    record("audio-unpause", playingClip_, false);
}

void AudioSource::stop() {
    AudioSystem* audio = system();
    if (audio) {
        if (voice_ != kNoVoice) audio->backend().stop(voice_);
        for (VoiceId v : oneShots_) audio->backend().stop(v);
    }
    voice_ = kNoVoice;
    oneShots_.clear();
    // Recorded even if nothing was playing, whereas silence() records only when it ends a main
    // voice.
    if (audio) record("audio-stop", clip, false);
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = system();
    return audio && voice_ != kNoVoice && audio->backend().sounding(voice_);
}

void AudioSource::playOneShot(const AudioClipRef& oneShot) {
    AudioSystem* audio = system();
    if (!audio || !isActiveAndEnabled()) return;
    const AudioClip* c = audio->clip(oneShot.name);
    if (!c) return;
    // Finished one-shots are dropped only here, which keeps the list from growing with each sound.
    // Paused voices would go too, but pause() touches only voice_.
    std::erase_if(oneShots_, [&](VoiceId v) { return !audio->backend().sounding(v); });
    VoiceId v = audio->backend().start(*c, false, volume);
    if (v != kNoVoice) oneShots_.push_back(v);
    record("audio-play", oneShot, false, true);
}

void AudioSource::silence() {
    AudioSystem* audio = system();
    if (!audio) return;
    // Asked before anything is stopped. Unlike sounding(), held() includes a paused voice, so that
    // one gets its stop event too; a voice that ran out gets none.
    bool held = voice_ != kNoVoice && audio->backend().held(voice_);
    for (VoiceId v : oneShots_) audio->backend().stop(v);
    if (held) audio->backend().stop(voice_);
    voice_ = kNoVoice;
    oneShots_.clear();
    if (held) record("audio-stop", playingClip_, false);
}

void AudioSource::onActivityChanged(bool active) {
    if (!active) silence();
    else if (playOnStart) play();
}

// After a deactivation the ids are already cleared, so this second call stops and records nothing.
void AudioSource::onDetached() { silence(); }

void AudioSource::addToDump(nlohmann::ordered_json& objectEntry) const {
    objectEntry["audio"] = Json{{"playing", isPlaying()}, {"clip", playingClip_.name}};
}

void registerAudioSourceType(Registry& registry) {
    registry.component<AudioSource>("AudioSource")
        .base<Component>()
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("playOnStart", &AudioSource::playOnStart)
        .op("Play", &AudioSource::play)
        .op("Pause", &AudioSource::pause)
        .op("UnPause", &AudioSource::unpause)
        .op("Stop", &AudioSource::stop)
        .op("PlayOneShot", &AudioSource::playOneShot);
}

}  // namespace quillo
