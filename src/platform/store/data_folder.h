// Finds the folder that holds the player's data (settings store, recorded actions).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quillo {

// The data folder of this run as a world service, for behaviours that keep files of their
// own there (the gameplay recorder's action files).
struct DataFolder {
    std::filesystem::path path;
};

// Reads one environment variable; nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// First that applies: the --data-dir value, $QUILLO_DATA_DIR, $XDG_DATA_HOME/quillo,
// $HOME/.local/share/quillo. Empty values count as unset, and so does a relative
// XDG_DATA_HOME (the XDG rules say to ignore it). Nothing when even HOME is missing.
std::optional<std::filesystem::path> resolveDataFolder(const std::optional<std::string>& dataDirOption,
                                                       const EnvironmentLookup& environment);

// The process environment, for the real game.
std::optional<std::string> processEnvironment(const std::string& name);

}  // namespace quillo
