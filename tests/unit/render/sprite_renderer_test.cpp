#include <gtest/gtest.h>

#include "platform/render/sprite_renderer.h"

#include <functional>

#include "platform/render/atlas_registry.h"
#include "platform/render/renderer.h"
#include "render_world.h"

namespace quillo::testing {
namespace {

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

TEST(SpriteBounds, FollowTheSpriteSizeScaleRotationPivotAndResolution) {
    struct Case {
        const char* object;  // fields of the object holding the renderer
        const char* sprite;
        bool hd;
        Vec2 min, max;
    } cases[] = {
        // 4 px at 100 px per unit: 0.04 units, centred on the object.
        {R"("position": [1, 2])", "red", false, {0.98f, 1.98f}, {1.02f, 2.02f}},
        {R"("position": [0, 0], "scale": [10, 5])", "red", false, {-0.2f, -0.1f}, {0.2f, 0.1f}},
        // A quarter turn swaps the box's sides.
        {R"("rotation": 90, "scale": [10, 5])", "red", false, {-0.1f, -0.2f}, {0.1f, 0.2f}},
        // Pivot at the bottom-left corner; a negative scale mirrors about it.
        {R"("position": [1, 1], "scale": 25)", "blue", false, {1, 1}, {2, 2}},
        {R"("position": [1, 1], "scale": [-25, 25])", "blue", false, {0, 1}, {1, 2}},
        // The HD twin has twice the pixels at twice the density: the same box.
        {R"("position": [1, 2])", "red", true, {0.98f, 1.98f}, {1.02f, 2.02f}},
        // Missing: the placeholder square.
        {R"("position": [0, 0])", "green", false, {-0.32f, -0.32f}, {0.32f, 0.32f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " " + c.sprite);
        RenderWorld r("bounds");
        r.open(std::string(R"({"objects": [{"name": "P", "components": [
                   {"type": "SpriteRenderer", "atlas": "tiny", "sprite": ")") +
               c.sprite + R"("}], )" + c.object + "}]}");
        if (c.hd) r.layer->atlases().setReplacement("tiny", r.layer->atlases().load("HD/tiny_HD"));
        WorldBounds b = r.at<SpriteRenderer>("P").bounds();
        expectNear(b.min, c.min, "min");
        expectNear(b.max, c.max, "max");
    }
}

TEST(SpriteRendererFields, ReadFromSceneFilesUnderTheirNames) {
    RenderWorld r("fields");
    r.open(R"({"objects": [{"name": "P", "components": [{"type": "SpriteRenderer", "atlas": "tiny",
        "sprite": "red", "color": [1, 0.5, 0.5, 0.5], "materialColor": [0.25, 0.25, 0.25, 1],
        "sortingLayer": "Front", "sortingOrder": 7, "flipX": true, "flipY": true, "enabled": false}]}]})");
    auto& s = r.at<SpriteRenderer>("P");
    EXPECT_EQ(s.sortingLayer, "Front");
    EXPECT_EQ(s.sortingOrder, 7);
    EXPECT_TRUE(s.flipX && s.flipY);
    EXPECT_FALSE(s.enabled());
    EXPECT_EQ(s.tint(), (Color{0.25f, 0.125f, 0.125f, 0.5f}));
}

}  // namespace
}  // namespace quillo::testing

namespace quillo::testing {
namespace {

// A world sprite keeps what it found between frames; each change shows in the next frame's
// draw: a new sprite name (an animator's frame), the HD twin set and cleared, a missing
// sprite (its placeholder, reported once however many frames draw it).
TEST(SpriteDraws, FollowNameAtlasAndResolutionChangesFromFrameToFrame) {
    RenderWorld r("sprite-changes");
    r.open(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]},
        {"name": "P", "scale": 25, "components": [{"type": "SpriteRenderer", "atlas": "tiny", "sprite": "red"}]}]})");
    auto& sprite = r.at<SpriteRenderer>("P");
    AtlasRegistry& atlases = r.layer->atlases();
    auto drawn = [&] {
        r.run(1);
        const auto& items = r.layer->renderer().drawList().items;
        return items.empty() ? DrawItem{} : items.back();
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        DrawItem::Kind kind;
        const char* atlas;
        const char* name;
    } steps[] = {
        {"as loaded", [] {}, DrawItem::Kind::Sprite, "tiny", "red"},
        {"renamed", [&] { sprite.setSprite("blue"); }, DrawItem::Kind::Sprite, "tiny", "blue"},
        {"HD twin set", [&] { atlases.setReplacement("tiny", atlases.load("HD/tiny_HD")); }, DrawItem::Kind::Sprite,
         "tiny_HD", "blue"},
        {"HD twin cleared", [&] { atlases.clearReplacement("tiny"); }, DrawItem::Kind::Sprite, "tiny", "blue"},
        {"missing", [&] { sprite.setSprite("green"); }, DrawItem::Kind::Rect, "", ""},
        {"missing, a frame on", [] {}, DrawItem::Kind::Rect, "", ""},
        {"back", [&] { sprite.setSprite("red"); }, DrawItem::Kind::Sprite, "tiny", "red"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        DrawItem item = drawn();
        EXPECT_EQ(item.kind, s.kind);
        EXPECT_EQ(item.atlas, s.atlas);
        EXPECT_EQ(item.sprite, s.name);
    }
    EXPECT_EQ(r.errorsContaining("sprite 'green' is not in atlas 'tiny'"), 1);
}

}  // namespace
}  // namespace quillo::testing
