// One finished atlas at one scale: its image, its sprite rects and pivots, its JSON text,
// and where SD and HD sheets live in the output folder.
#pragma once

#include "image.h"
#include "pivots.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quillo::art {

struct SheetSprite {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Pivot pivot;
    bool opaque = false;  // every pixel fully covered: the game may skip what lies beneath
};

struct AtlasSheet {
    std::string name;       // "game" at scale 1, "game_HD" at scale 2
    int scale = 1;
    Image image;
    std::vector<SheetSprite> sprites;  // by name
};

constexpr int kPadding = 2;  // pixels between sprite rects
constexpr int kExtrude = 1;  // pixels of edge copied outwards on each side

// A high-definition sheet of atlas A is the resource "HD/A_HD".
std::string sheetName(const std::string& atlas, int scale);
std::filesystem::path sheetFolder(const std::filesystem::path& outRoot, int scale);

std::string sheetJson(const AtlasSheet& sheet);

// Writes <folder>/<name>.png and <folder>/<name>.json.
void writeSheet(const AtlasSheet& sheet, const std::filesystem::path& outRoot);

}  // namespace quillo::art
