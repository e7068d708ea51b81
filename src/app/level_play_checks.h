// Checks of a level as a player meets it, for `bake --check`: every mechanism can be touched
// on the supported screens, and every battery lies on or near the path the hint's toys take.
#pragma once

#include <vector>

#include "app/level_run.h"
#include "core/content.h"

namespace quillo {

// Portrait screens a level must play on (pixels): 9:16, a tall 9:19.5 phone, a 3:4 tablet.
struct ScreenSize {
    int width, height;
};
inline constexpr ScreenSize kSupportedScreens[] = {{540, 960}, {540, 1170}, {720, 960}};

// How far (world units) a battery may lie from every toy's path in the hint run.
inline constexpr float kBatteryReach = 1.0f;

// `base` names the level and where it comes from; faults name the level's source file.
void checkLevelPlay(const LevelRunOptions& base, const std::string& sourceFile, std::vector<ContentFault>& faults);

}  // namespace quillo
