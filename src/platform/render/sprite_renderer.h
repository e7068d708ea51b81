// Draws one sprite of an atlas at its scene object: colour, a material colour the level may
// darken, a named sorting layer and order, flips. Its world size is the sprite's sheet size
// at 100 SD pixels per unit, times the object's scale.
#pragma once

#include <array>
#include <string>

#include "core/asset_ref.h"
#include "core/component.h"
#include "core/math.h"
#include "platform/render/sprite_lookup.h"

namespace quillo {

class AtlasRegistry;
class Registry;

// An axis-aligned box in world units.
struct WorldBounds {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

// The drawn sprite's corners in world units, counter-clockwise from the bottom-left of the
// unflipped picture, plus what the renderer needs to place it.
struct SpriteQuad {
    std::array<Vec2, 4> corners;
    Vec2 pivotWorld;
    Vec2 size;         // world units, scale applied, always positive
    Vec2 pivot;        // normalised in the picture, (0, 0) bottom-left
    bool flipX = false, flipY = false;  // flags and negative scales combined
    float rotation = 0;
};

// A missing sprite is drawn as a square of this many SD pixels.
constexpr int kPlaceholderPixels = 64;

class SpriteRenderer : public Component {
public:
    AssetRef<AtlasAsset> atlas;            // atlas the sprite is taken from
    AssetRef<SpriteAsset> sprite;          // sprite in that atlas
    Color color;                           // multiplies the texels, RGBA 0 to 1
    Color materialColor;                   // multiplies them too (the material's colour)
    std::string sortingLayer = "Default";  // sorting layer: later layers draw on top
    int sortingOrder = 0;                  // order within that layer: higher draws on top
    bool flipX = false, flipY = false;     // mirrors the picture across its pivot

    // The colour the texels are multiplied by.
    Color tint() const { return color * materialColor; }
    void setSprite(std::string name) { sprite.name = std::move(name); }

    // The sprite drawn, found in `atlases` (a miss logged once); kept between frames.
    SpriteLookup lookup(AtlasRegistry* atlases) const {
        return found_.find(atlases, atlas.name, sprite.name, KeptSpriteLookup::Misses::Logged);
    }
    // Where the sprite lies as drawn (the placeholder square when it cannot be found).
    SpriteQuad quad() const;
    SpriteQuad quad(const SpriteLookup& found) const;
    WorldBounds bounds() const;

private:
    mutable KeptSpriteLookup found_;
};

// The quad of a picture of `size` world units (before scale) with `pivot`, at a transform.
SpriteQuad makeSpriteQuad(Vec2 position, float rotation, Vec2 scale, Vec2 size, Vec2 pivot, bool flipX, bool flipY);
WorldBounds boundsOf(const SpriteQuad& quad);

void registerSpriteRendererType(Registry& registry);

}  // namespace quillo
