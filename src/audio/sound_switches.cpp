#include "audio/sound_switches.h"

#include "core/world.h"
#include "platform/store/settings_store.h"

namespace quillo {

SoundSwitches::SoundSwitches(World& world) : store_(world.services().find<SettingsStore>()) {}

bool SoundSwitches::has(std::string_view key) const { return store_ && store_->hasKey(key); }

std::int32_t SoundSwitches::get(std::string_view key) const { return store_ ? store_->getInt(key, 0) : 0; }

void SoundSwitches::set(std::string_view key, std::int32_t value) {
    if (store_) store_->setInt(key, value);
}

void SoundSwitches::defaultOn(std::string_view key) {
    // Only a switch known to be missing gets its default, never one that could not be read.
    if (store_ && store_->read(key).absent()) set(key, 1);
}

}  // namespace quillo
