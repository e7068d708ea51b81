// Finds the game's content and the assets made from it: the build tree when the program runs
// from there, else `../share/quillo` beside the installed executable, unless told otherwise.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/data_folder.h"

namespace quillo {

// One place the game is read from: the content folder (build list, scenes, templates,
// localisation, animators, project settings) and the assets made from it at build time
// (atlases, sounds, built scenes).
struct GameDataFolders {
    std::filesystem::path content;
    std::filesystem::path assets;
};

// The candidate places, in the order they are tried; the first whose content holds a build
// list and whose assets folder exists wins. Another platform adds its own place here.
std::vector<GameDataFolders> gameDataCandidates(const std::filesystem::path& executable);

// `share/quillo` of an install prefix, laid out as `content/` and `assets/`.
GameDataFolders installedGameData(const std::filesystem::path& shareFolder);

struct GameDataSearch {
    std::optional<GameDataFolders> found;
    // Scenes baked from the game's own content, preferred over their sources; empty when the
    // content is another folder (a test fixture must not pick up the game's scenes).
    std::filesystem::path builtScenes;
    std::vector<GameDataFolders> lookedIn;
    // What to tell the player when nothing was found: every place looked in.
    std::string failure() const;
};

// `contentOverride` (the --content option) beats $QUILLO_CONTENT_DIR; both replace the
// content folder only, and $QUILLO_ASSETS_DIR replaces the assets folder. With an override,
// the assets come from the first candidate that has them.
GameDataSearch locateGameData(const std::optional<std::string>& contentOverride, const EnvironmentLookup& environment,
                              const std::vector<GameDataFolders>& candidates);

// The running program's own file (from /proc/self/exe); empty where the system cannot say.
std::filesystem::path runningExecutable();

}  // namespace quillo
