// A level file (content/levels/<Name>.json): the level's own few lines (theme, times, placed
// pieces with their fields, hint script in seconds, tutorial) expanded into the scene the game
// loads, through the piece templates of content/pieces/.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/content.h"
#include "core/json.h"

namespace quillo {

// Expands `level` (read from `file`) into a scene document {"objects": [...]}. Faults name the
// level file, the placed piece's path and the field; with any fault the result is null.
Json expandLevelFile(const Content& content, const Json& level, const std::string& file,
                     std::vector<ContentFault>& faults);

// The names of the pieces placed in a level file, in order, with the component their
// gestures drive ({"path", "type"}), for the authoring tools.
struct PlacedMechanism {
    std::string path;
    Json target;  // {"path", "type"}
};
std::vector<PlacedMechanism> placedMechanisms(const Content& content, const Json& level);

// A level file as it is kept: one line per top-level key, one line per placed piece or hint step.
std::string levelFileText(const Json& level);

}  // namespace quillo
