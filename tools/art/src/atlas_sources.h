// The sources of the atlases: content/art/palette.json, and one folder per atlas holding one
// SVG per sprite (the file name without .svg is the sprite name) and an optional pivots.json.
#pragma once

#include "palette.h"
#include "pivots.h"
#include "svg_render.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillo::art {

struct SpriteSource {
    std::string name;
    std::filesystem::path file;
    std::unique_ptr<SvgDocument> svg;
};

struct AtlasSources {
    std::string name;
    std::vector<SpriteSource> sprites;  // by name
    std::map<std::string, Pivot> pivots;
};

// Atlas folders under root that hold at least one SVG, by name.
std::vector<std::string> listAtlases(const std::filesystem::path& root);

// Parses every SVG of the atlas with the palette applied; the first fault is an ArtError.
AtlasSources loadAtlasSources(const std::filesystem::path& root, const std::string& atlas,
                              const Palette& palette);

}  // namespace quillo::art
