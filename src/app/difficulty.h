// The difficulty meter: for each level, its hint at three frame rates, the level left
// untouched, and many seeded random players (taps and swipes at random places and times).
// `quillo bake --difficulty` prints it; the level tests hold every level to its limits.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/content.h"
#include "core/json.h"

namespace quillo {

struct DifficultyOptions {
    std::filesystem::path contentDir, assetsDir;
    std::vector<std::string> levels;                          // scene names
    std::map<std::string, std::filesystem::path> levelFiles;  // levels played from files elsewhere
    int players = 40;
    double seconds = 60;  // of each random player and of the untouched run
    int jobs = 4;         // processes
};

struct LevelDifficulty {
    std::string level;
    int number = 0;
    bool hintFinishes[3] = {false, false, false};  // at 30, 60, 120 frames per second
    int hintBatteries = 0;                           // at 60 fps
    double hintTime = -1;                            // game seconds to the finish, at 60 fps
    bool untouchedFinishes = false;
    int players = 0, playersFinished = 0;
    double randomShare() const { return players ? double(playersFinished) / players : 0; }
};

// The share of random players a level may let finish: generous for the first levels, which
// teach one gesture, stricter as the levels go on.
double allowedRandomShare(int levelNumber);

// Bakes the levels into a scratch folder and measures them. Faults (a level that cannot be
// baked or loaded) come back in `faults`; such levels are left out.
std::vector<LevelDifficulty> measureDifficulty(const DifficultyOptions& options, std::vector<ContentFault>& faults);

// A random player: taps and swipes in the play band of a `width` x `height` screen.
Json randomPlayerScript(uint64_t seed, double seconds, int width, int height);

// The report as the command prints it, one line per level.
std::string difficultyReport(const std::vector<LevelDifficulty>& levels);

}  // namespace quillo
