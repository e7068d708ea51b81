/*
 * Resolves clip names to loaded clips and moves the backend on as frames pass. A name goes through
 * clip(), which looks in the cache, then finds the file, reads it and hands it to the backend; the
 * outcome, good or bad, stays in clips_. The two factories share one constructor and differ in the
 * backend and clock they pass to it.
 */
#include "platform/audio/audio_system.h"

#include "core/log.h"
#include "platform/audio/device_on_first_sound.h"
#include "platform/audio/headless_audio.h"

namespace quillo {

std::unique_ptr<AudioSystem> AudioSystem::openDevice(Log& log, std::filesystem::path assetsDir,
                                                     const AudioDeviceOptions& options) {
    return std::make_unique<AudioSystem>(log, std::move(assetsDir),
                                         std::make_unique<DeviceOnFirstSound>(log, options.driver), AudioClock::Real);
}

std::unique_ptr<AudioSystem> AudioSystem::headless(Log& log, std::filesystem::path assetsDir, AudioClock clock) {
    return std::make_unique<AudioSystem>(log, std::move(assetsDir), std::make_unique<HeadlessAudioBackend>(), clock);
}

AudioSystem::AudioSystem(Log& log, std::filesystem::path assetsDir, std::unique_ptr<AudioBackend> backend,
                         AudioClock clock)
    : log_(log), assetsDir_(std::move(assetsDir)), backend_(std::move(backend)), clock_(clock) {}

void AudioSystem::install(World& world) {
    world.services().provide<AudioSystem>(this);
}

const AudioClip* AudioSystem::clip(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second ? &*it->second : nullptr;
    // This puts an empty optional in the map before anything can fail, so an early return leaves a
    // remembered miss and the error is logged once per name. Map nodes do not move, so the pointer
    // handed out survives later insertions.
    std::optional<AudioClip>& slot = clips_[name];
    auto file = findClipFile(assetsDir_, name);
    if (!file) {
        log_.error("Audio: no clip '" + name + "' (looked for " + (assetsDir_ / "sound" / name).string() +
                   ".wav and .ogg); it stays silent");
        return nullptr;
    }
    std::string error;
    slot = readAudioClip(name, *file, error);
    if (slot && !backend_->load(*slot, error)) slot.reset();
    if (!slot) {
        log_.error("Audio: clip '" + name + "' (" + file->string() + ") cannot be read: " + error +
                   "; it stays silent");
        return nullptr;
    }
    return &*slot;
}

double AudioSystem::clipLength(const AudioClipRef& ref) {
    const AudioClip* c = clip(ref.name);
    return c ? c->length : 0.0;
}

bool AudioSystem::hasClipFile(const std::string& name) const { return findClipFile(assetsDir_, name).has_value(); }

void AudioSystem::processInput(World& world) {
    backend_->advance(clock_ == AudioClock::Real ? world.realDeltaTime() : world.deltaTime());
}

}  // namespace quillo
