// The audio service of a world: finds and reads clips by name (each read once, a missing or
// broken one reported once), owns the backend (the device or the headless simulation) and
// moves simulated playback on every frame. The world owns it:
// `world.adoptSystem(AudioSystem::headless(log, assets)).install(world)`.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/asset_ref.h"
#include "core/world.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"

namespace quillo {

class Log;

// What the headless simulation counts: frame time as it passes (sounds play on while the game
// is paused) or game time (sounds freeze with the time scale).
enum class AudioClock { Real, Game };

struct AudioDeviceOptions {
    std::string driver;  // an SDL audio driver name; empty lets SDL choose
};

class AudioSystem final : public WorldSystem {
public:
    // The sound device, opened when the first clip is prepared (device_on_first_sound.h); with
    // none, one log line and the silent simulation in its place.
    static std::unique_ptr<AudioSystem> openDevice(Log& log, std::filesystem::path assetsDir,
                                                   const AudioDeviceOptions& options = {});
    static std::unique_ptr<AudioSystem> headless(Log& log, std::filesystem::path assetsDir,
                                                 AudioClock clock = AudioClock::Real);
    AudioSystem(Log& log, std::filesystem::path assetsDir, std::unique_ptr<AudioBackend> backend, AudioClock clock);

    // Offers itself to the world's behaviours.
    void install(World& world);

    // The clip under `name`, read on first use; null (reported once) when missing or broken.
    const AudioClip* clip(const std::string& name);
    // Length in seconds; 0 for an empty reference or a clip that cannot be had.
    double clipLength(const AudioClipRef& ref);
    bool hasClipFile(const std::string& name) const;

    AudioBackend& backend() { return *backend_; }
    bool hasDevice() const { return backend_->hasDevice(); }
    const std::filesystem::path& assetsDir() const { return assetsDir_; }

    void processInput(World& world) override;

private:
    Log& log_;
    std::filesystem::path assetsDir_;
    std::unique_ptr<AudioBackend> backend_;
    AudioClock clock_;
    std::map<std::string, std::optional<AudioClip>, std::less<>> clips_;  // nullopt: could not be had
};

}  // namespace quillo
