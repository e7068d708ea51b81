// What `quillo bake --check` demands of level scenes beyond what the scene reader checks:
// one controller beside one record, a toy count and a reference time, a level number and a
// name that match the level menu's names, a hint-mode marker, the shutter and the timer.
#pragma once

namespace quillo {

class ContentRules;

// The project's level-name prefix lives in project.json under this key ("Level_").
constexpr const char* kLevelNamePrefixSetting = "levelNamePrefix";

void addLevelContentRules(ContentRules& rules);

}  // namespace quillo
