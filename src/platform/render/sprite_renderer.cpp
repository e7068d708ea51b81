/*
 * Works out where a sprite lies in the world. quad() takes size and pivot from the frame found, or
 * from the placeholder, and passes them with the object's transform to makeSpriteQuad(), which
 * yields the corners that boundsOf() then boxes in. The overload taking a lookup spares a caller
 * that already has one a second search.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "core/type_builder.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/render/atlas_registry.h"

namespace quillo {

SpriteQuad makeSpriteQuad(Vec2 position, float rotation, Vec2 scale, Vec2 size, Vec2 pivot, bool flipX, bool flipY) {
    SpriteQuad q;
    // A flip flag and a negative scale cancel out: flipX with scale.x -2 gives an unflipped
    // picture at twice the width.
    q.flipX = flipX != (scale.x < 0);
    q.flipY = flipY != (scale.y < 0);
    q.size = {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
    q.pivot = pivot;
    q.pivotWorld = position;
    q.rotation = rotation;
    // Flipping mirrors the picture about its pivot, so the pivot stays where the object is.
    float px = q.flipX ? 1 - pivot.x : pivot.x;
    float py = q.flipY ? 1 - pivot.y : pivot.y;
    // The box is laid out around the pivot at the origin, so rotation turns about it. Width 2 with
    // pivot.x 0.25 spans -0.5 to 1.5, or -1.5 to 0.5 when flipped.
    Vec2 lo{-px * q.size.x, -py * q.size.y};
    Vec2 hi{(1 - px) * q.size.x, (1 - py) * q.size.y};
    const Vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    for (int i = 0; i < 4; ++i) q.corners[i] = position + rotated(local[i], rotation);
    return q;
}

WorldBounds boundsOf(const SpriteQuad& quad) {
    // Starts from a real corner; starting from zero would stretch the box to the world origin.
    WorldBounds b{quad.corners[0], quad.corners[0]};
    for (auto& c : quad.corners) {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
    }
    return b;
}

SpriteQuad SpriteRenderer::quad() const { return quad(lookup(world().services().find<AtlasRegistry>())); }

SpriteQuad SpriteRenderer::quad(const SpriteLookup& found) const {
    // These stand when no sprite is found: a square centred on the object, still subject to its
    // scale.
    Vec2 size{kPlaceholderPixels / kSpritePixelsPerUnit, kPlaceholderPixels / kSpritePixelsPerUnit};
    Vec2 pivot{0.5f, 0.5f};
    if (found) {
        size = found.atlas->worldSize(*found.frame);
        pivot = found.frame->pivot;
    }
    const Transform& t = transform();
    return makeSpriteQuad(t.position().xy(), t.rotation(), t.lossyScale(), size, pivot, flipX, flipY);
}

WorldBounds SpriteRenderer::bounds() const { return boundsOf(quad()); }

void registerSpriteRendererType(Registry& registry) {
    registry.component<SpriteRenderer>("SpriteRenderer")
        .base<Component>()
        .field("atlas", &SpriteRenderer::atlas)
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("materialColor", &SpriteRenderer::materialColor)
        .field("sortingLayer", &SpriteRenderer::sortingLayer)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
}

}  // namespace quillo
