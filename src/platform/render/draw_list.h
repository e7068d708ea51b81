// What one frame draws, in screen pixels (origin top-left, y down), back to front: sprite
// quads from atlases, images made at run time (text), plain rectangles. World renderers and
// UI widgets fill it; the window backend and the headless screenshot renderer consume it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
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
    // Sprite names point at strings that outlive the frame (the atlas registry's own names, or
    // the list's kept names), so filling a list copies no text.
    std::string_view atlas;   // Sprite: atlas name as loaded (HD redirection already applied)
    std::string_view sprite;  // Sprite: sprite name in that atlas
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

// Names that items point at when nothing else keeps them (a widget's sprite name that no
// atlas has). Shared by copies of a list and never emptied by clear(), so a name costs one
// allocation the first time it is drawn and none after.
class DrawNames {
public:
    std::string_view keep(std::string_view name) {
        auto it = names_.find(name);
        if (it == names_.end()) it = names_.emplace(name).first;
        return *it;
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_set<std::string, Hash, std::equal_to<>> names_;
};

struct DrawList {
    Color clearColor{0, 0, 0, 1};
    // False when the first item covers the whole screen, so clearing would be wasted.
    bool clearFirst = true;
    std::vector<DrawItem> items;
    std::shared_ptr<DrawNames> names = std::make_shared<DrawNames>();
    std::string_view keep(std::string_view name) { return names->keep(name); }
    void clear() {
        items.clear();
        clearFirst = true;
    }
};

}  // namespace quillo
