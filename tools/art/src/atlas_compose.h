// Copies rendered sprites into one atlas image and extrudes each sprite's edge pixels
// into the padding around it, so filtering at a sprite's border never samples a neighbour.
#pragma once

#include "image.h"
#include "packer.h"

#include <vector>

namespace quillo::art {

// sprites[i] goes to rects[i]; `extrude` pixels of edge copy on each side.
Image composeAtlas(const std::vector<const Image*>& sprites, const PackResult& layout, int extrude);

}  // namespace quillo::art
