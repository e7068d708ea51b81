// What the music managers play where: the scenes that pick a fixed track, and the random
// pick of a level track, which takes the list's last clip only when nothing else is left.
#pragma once

#include <optional>
#include <string_view>

namespace quillo {

class Random;

inline bool isIntroScene(std::string_view scene) { return scene == "Intro"; }
inline bool isMenuScene(std::string_view scene) {
    return scene == "mainMenu" || scene == "QuilloLevels" || scene == "worldSelection";
}

// A uniform index from `first` to count − 2; when count − 2 < first, `first` itself if the list
// holds it, else none.
std::optional<int> pickLevelTrack(Random& random, int first, int count);

}  // namespace quillo
