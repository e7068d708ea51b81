// Headless worlds with the audio layer for audio tests: clips written as real WAV files into
// the fixture's assets, an in-memory settings store and the headless audio system.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../core/test_world.h"
#include "core/json.h"
#include "core/world_event.h"
#include "audio/audio_behaviours.h"
#include "audio/control_class.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_types.h"
#include "platform/store/settings_store.h"

namespace quillo::testing {

// 16-bit PCM, mono, 8 kHz: small files whose length the header states exactly.
inline std::string wavBytes(double seconds, int rate = 8000, int channels = 1) {
    auto frames = static_cast<std::uint32_t>(seconds * rate + 0.5);
    std::uint32_t block = 2u * static_cast<std::uint32_t>(channels);
    std::uint32_t data = frames * block;
    std::string out;
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    out += "RIFF";
    put(36 + data, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate) * block, 4);
    put(block, 2);
    put(16, 2);
    out += "data";
    put(data, 4);
    out.append(data, '\0');
    return out;
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Clip lengths in seconds used by the manager fixtures.
inline const std::map<std::string, double>& fixtureClips() {
    static const std::map<std::string, double> clips{
        {"intro", 2.0}, {"menu", 3.0},  {"level1", 1.0}, {"level2", 1.5}, {"level3", 2.5}, {"level4", 0.75},
        {"win", 0.5},   {"click", 0.2}, {"rope", 0.4},   {"sfx0", 0.5},   {"sfx1", 0.6},   {"sfx2", 0.7}};
    return clips;
}

// The world with audio, store and content; torn down world first (sources stop on the way).
struct AudioWorld {
    TestContent files;
    TestWorld w;
    std::optional<SettingsStore> store;
    AudioSystem* audio = nullptr;

    explicit AudioWorld(const std::string& label, void (*extraTypes)(Registry&) = nullptr)
        : files(label), w(files, [extraTypes](Registry& r) {
              registerAudioTypes(r);
              registerAudioBehaviours(r);
              if (extraTypes) extraTypes(r);
          }) {
        ControlClass::clearAllEvents();
        for (auto& [name, seconds] : fixtureClips()) writeFile(assets() / "sound" / (name + ".wav"), wavBytes(seconds));
    }
    ~AudioWorld() {
        w.world.reset();
        ControlClass::clearAllEvents();
    }

    std::filesystem::path assets() const { return files.dir() / "assets"; }

    // Opens the content (build list and scenes written) and wires store and audio in.
    void open(AudioClock clock = AudioClock::Real) {
        w.open();
        store.emplace(SettingsStore::inMemory(w.log));
        w.world->services().provide<SettingsStore>(&*store);
        audio = &w.world->adoptSystem(AudioSystem::headless(w.log, assets(), clock));
        audio->install(*w.world);
    }

    World& world() { return *w.world; }
    void run(int frames) { w.run(frames); }
    // Runs frames until the game clock has moved on by `seconds`.
    void runFor(double seconds) {
        double until = world().time() + seconds - 1e-9;
        for (int guard = 0; world().time() < until && guard < 100000; ++guard) w.world->step(1.0 / 60.0);
    }
    template <class T>
    T* at(const std::string& path) {
        SceneObject* o = world().find(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    // Recorded audio events of one kind ("audio-play"...), optionally of one source.
    std::vector<WorldEvent> events(const std::string& kind, const std::string& source = "") const {
        std::vector<WorldEvent> out;
        for (auto& e : w.world->events())
            if (e.kind == kind && (source.empty() || e.detail.value("source", "") == source)) out.push_back(e);
        return out;
    }
    // Log lines that start with `prefix`.
    int logged(const std::string& prefix) const {
        int n = 0;
        for (auto& e : w.log.entries()) n += e.text.rfind(prefix, 0) == 0;
        return n;
    }
    std::vector<std::string> playedClips(const std::string& source = "") const {
        std::vector<std::string> out;
        for (auto& e : events("audio-play", source)) out.push_back(e.detail.value("clip", ""));
        return out;
    }
};

}  // namespace quillo::testing
