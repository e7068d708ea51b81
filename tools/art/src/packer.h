// Deterministic shelf packer for sprite atlases. Every rect keeps `padding` pixels to its
// neighbours and half of that to the atlas border, room for the extruded edges.
#pragma once

#include <string>
#include <vector>

namespace quillo::art {

struct PackItem {
    std::string name;
    int width = 0;
    int height = 0;
};

struct PackedRect {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct PackResult {
    int width = 0;
    int height = 0;
    std::vector<PackedRect> rects;  // in the order of the items given
};

constexpr int kMaxAtlasSide = 8192;
constexpr int kPreferredMaxSide = 4096;

// Tries every width (a multiple of four) and keeps the smallest area, then the squarer sheet;
// a sheet within kPreferredMaxSide beats any larger one.
// Items larger than the biggest atlas are an ArtError naming `label`.
PackResult packShelves(const std::vector<PackItem>& items, int padding, const std::string& label);

}  // namespace quillo::art
