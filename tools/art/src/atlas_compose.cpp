/*
 * Paints the sprites one by one onto a transparent atlas. `sprites` and `layout.rects` run in
 * parallel by index, and every sprite needs at least one row and one column to copy from.
 */
#include "atlas_compose.h"

#include <algorithm>

namespace quillo::art {

Image composeAtlas(const std::vector<const Image*>& sprites, const PackResult& layout, int extrude) {
    Image atlas(layout.width, layout.height);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Image& sprite = *sprites[i];
        const PackedRect& rect = layout.rects[i];
        for (int y = -extrude; y < sprite.height + extrude; ++y) {
            const int ty = rect.y + y;
            if (ty < 0 || ty >= atlas.height) continue;
            // Rows outside the sprite take its nearest row: at height 41, y = -1 reads row 0 and y
            // = 41 reads row 40.
            const int sy = std::clamp(y, 0, sprite.height - 1);
            for (int x = -extrude; x < sprite.width + extrude; ++x) {
                const int tx = rect.x + x;
                if (tx < 0 || tx >= atlas.width) continue;
                atlas.at(tx, ty) = sprite.at(std::clamp(x, 0, sprite.width - 1), sy);
            }
        }
    }
    return atlas;
}

}  // namespace quillo::art
