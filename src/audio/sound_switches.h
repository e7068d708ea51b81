// The "Music" and "Sound" switches (and any other integer key the sound controls name) in the
// world's settings store. Without a store every key reads as absent and writes go nowhere.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillo {

class SettingsStore;
class World;

inline constexpr const char* kMusicKey = "Music";
inline constexpr const char* kSoundKey = "Sound";

class SoundSwitches {
public:
    explicit SoundSwitches(World& world);
    bool has(std::string_view key) const;
    std::int32_t get(std::string_view key) const;
    void set(std::string_view key, std::int32_t value);
    // A switch is on only when it holds exactly 1.
    bool on(std::string_view key) const { return get(key) == 1; }
    // Writes 1 when the key is absent.
    void defaultOn(std::string_view key);

private:
    SettingsStore* store_;
};

}  // namespace quillo
