// The settings a player chooses by hand (music, sound, atlas resolution, language): erasing
// the game's stored progress keeps them, and writes their defaults where they are absent, so
// sound plays on and the language stays after "Erase all data" or a first start of the menu.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/store/setting_value.h"

namespace quillo {

class SettingsStore;

struct PlayerChoice {
    const char* key;
    SettingValue fallback;  // written when the key is absent
};

// "Music" 1, "Sound" 1, "AtlasResolution" 1 (HD, the resolution in force), "Language" "ENG".
const std::vector<PlayerChoice>& playerChoices();

// Deletes every key except the player's choices and the `alsoKept` keys, then writes the
// defaults of the choices that were absent.
void eraseKeepingPlayerChoices(SettingsStore& store, std::initializer_list<std::string_view> alsoKept = {});

// Writes each choice's default where the key is absent.
void writeMissingPlayerChoices(SettingsStore& store);

}  // namespace quillo
