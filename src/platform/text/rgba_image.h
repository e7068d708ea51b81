// A plain 8-bit RGBA image: what the text layer hands to whoever uploads textures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillo {

// Rows top to bottom, 4 bytes per pixel (R, G, B, A), straight (not premultiplied) alpha,
// no padding between rows.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    std::size_t offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
    std::uint8_t alphaAt(int x, int y) const { return pixels[offset(x, y) + 3]; }
};

}  // namespace quillo
