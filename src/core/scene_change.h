// Scene changes that the level scenes ask for by name or build index. A scene the build list
// names but whose file is not in the content yet (the level after the last one built) sends
// the player back to the level menu with one log line instead of failing.
#pragma once

#include <string>

namespace quillo {

class World;

constexpr const char* kLevelMenuScene = "QuilloLevels";
constexpr const char* kMainMenuScene = "mainMenu";

// The last level: the last scene of the build list (content/build.json).
int lastLevelBuildIndex(const World& world);

// Requests the load at the end of the frame; false when neither the scene nor the level
// menu can be had (an error line says so and the current scene stays).
bool loadSceneOrLevelMenu(World& world, const std::string& sceneName);
bool loadSceneOrLevelMenu(World& world, int buildIndex);

}  // namespace quillo
