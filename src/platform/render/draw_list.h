// What one frame draws, in screen pixels (origin top-left, y down), back to front: sprite
// quads from atlases, images made at run time (text), plain rectangles. World renderers and
// UI widgets fill it; the window backend and the headless screenshot renderer consume it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math.h"

namespace quillo {

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// An RGBA image made at run time (a rendered label, say). `revision` changes with the pixels.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, straight alpha
    uint64_t revision = 0;
};

struct DrawItem {
    enum class Kind { Sprite, Image, Rect };
    Kind kind = Kind::Rect;
    std::string atlas;   // Sprite: atlas name as loaded (HD redirection already applied)
    std::string sprite;  // Sprite: sprite name in that atlas
    std::shared_ptr<const Image> image;  // Image
    PixelRect dest;      // where the item's unrotated box lands
    float rotation = 0;  // degrees, counter-clockwise on screen, about `pivot`
    Vec2 pivot{0.5f, 0.5f};  // normalised inside dest, (0,0) top-left
    Color color;         // multiplies the texels
    bool clip = false;
    PixelRect clipRect;
    // Partial fill (progress bars, radial timers): horizontal fill from the left.
    float fillAmount = 1;
    bool flipX = false, flipY = false;
    // Covers every pixel of its box (an opaque sheet sprite or rectangle at full alpha).
    bool opaque = false;
};

struct DrawList {
    Color clearColor{0, 0, 0, 1};
    // False when the first item covers the whole screen, so clearing would be wasted.
    bool clearFirst = true;
    std::vector<DrawItem> items;
    void clear() {
        items.clear();
        clearFirst = true;
    }
};

}  // namespace quillo
