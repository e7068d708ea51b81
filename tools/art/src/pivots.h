// Optional per-atlas pivots: content/art/<atlas>/pivots.json maps sprite names to
// normalised [x, y] pivots, (0, 0) the bottom-left corner. Sprites not named keep the centre.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace quillo::art {

struct Pivot {
    double x = 0.5;
    double y = 0.5;
};

// A malformed file or a name that is no sprite of the atlas is an ArtError naming `label`.
std::map<std::string, Pivot> parsePivots(std::string_view jsonText, const std::set<std::string>& spriteNames,
                                         const std::string& label);

}  // namespace quillo::art
