// Content rules of the level-selection menu and of the level names it shares with the level
// scenes, for `quillo bake --check` (decisions in docs/menus.md).
#pragma once

#include <string>

namespace quillo {

class ContentRules;

inline constexpr const char* kLevelNamePrefixSetting = "levelNamePrefix";
inline constexpr const char* kLevelSelectionScene = "QuilloLevels";

void addLevelMenuContentRules(ContentRules& rules);

// The prefix is usable when the next level's name can be derived from a level's name:
// empty, or with its first "_" as its last character.
bool isUsableLevelNamePrefix(const std::string& prefix);

}  // namespace quillo
