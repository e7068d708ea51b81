/*
 * Checks what the renderer puts into its draw list for a given scene, without rasterising it: the
 * order of items, what is culled, and the pixel boxes the camera projection gives. The ordering
 * and culling tests give an item a number in its red channel, run a frame and read the list back
 * as a row of numbers. The projection tests compare coordinates worked out by hand for a 400 by
 * 800 screen. The list is rebuilt by running a frame, so a change to a component or source shows
 * only after the next run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "render_world.h"

namespace quillo::testing {
namespace {

// Each sprite carries its tag in the red channel of its colour.
std::vector<int> tagsOf(const DrawList& list) {
    // Rectangles in the placeholder colour are kept as tagged items, so one would not pass for a
    // camera background. Rounding undoes the float error of storing tag / 100.
    std::vector<int> tags;
    for (auto& item : list.items)
        if (item.kind != DrawItem::Kind::Rect || item.color == Renderer::kPlaceholderColor)
            tags.push_back(static_cast<int>(std::lround(item.color.r * 100)));
        else
            tags.push_back(-1);  // a camera background
    return tags;
}

// The extra text goes in front of the components key, so it must be empty or end with a comma. The
// finished object has to fit the 512 byte buffer, as snprintf cuts off the rest.
std::string sprite(const char* name, int tag, const char* layer, int order, float z, const char* extra = "") {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  R"({"name": "%s", "position": [0, 0, %g], %s "components": [{"type": "SpriteRenderer",
                  "atlas": "tiny", "sprite": "red", "color": [%g, 1, 1, 1], "sortingLayer": "%s",
                  "sortingOrder": %d}]})",
                  name, z, extra, tag / 100.0, layer, order);
    return buf;
}

TEST(RendererOrder, CamerasByDepthThenSortingLayerOrderAndFartherZFirst) {
    RenderWorld r("order");
    // The near camera shows on the left half only, so its background leaves the main camera seen.
    std::string objects = std::string(R"({"name": "Near", "components": [{"type": "Camera", "depth": 1,
                                         "rect": [0, 0, 0.5, 1], "cullingMask": ["Hidden"]}]},
        {"name": "Main", "components": [{"type": "Camera", "depth": 0, "cullingMask": ["Default"]}]},)") +
                          sprite("a", 10, "Front", 0, 0) + "," + sprite("b", 20, "Default", 5, 0) + "," +
                          sprite("c", 30, "Default", -2, 0) + "," + sprite("d", 40, "Background", 99, 0) + "," +
                          sprite("e", 50, "Default", 5, 3) + "," + sprite("f", 60, "Default", 5, 0) + "," +
                          sprite("g", 70, "Default", 0, 0, R"("layer": "Hidden",)") + "," +
                          sprite("h", 80, "Default", 0, 0, R"("active": false,)") + "," +
                          sprite("i", 90, "Nowhere", 0, 0);
    r.open(R"({"objects": [)" + objects + "]}");
    // Main has the lower depth and draws first: d (40) leads because Background precedes Default
    // whatever its order of 99. Within Default come c at -2, i at 0, then order 5, where e at z 3
    // goes before b and f, which tie and keep their scene order. Front's a ends that camera. Near
    // then adds its background (-1) and g (70), the one sprite on the Hidden layer. The inactive h
    // is absent.
    r.run(1);
    // The main camera's background covers the whole screen: it is the clear colour, not an item.
    EXPECT_EQ(tagsOf(r.layer->renderer().drawList()), (std::vector<int>{40, 30, 90, 50, 20, 60, 10, -1, 70}));
    EXPECT_TRUE(r.layer->renderer().drawList().clearFirst);
    // The unknown layer name does not drop the sprite: it sorts as if on Default, and the error is
    // logged once, not again in the second frame below.
    EXPECT_EQ(r.errorsContaining("unknown sorting layer 'Nowhere' on 'i'"), 1);

    // A switched-off renderer is not drawn; material colour multiplies.
    r.at<SpriteRenderer>("a").setEnabled(false);
    // 0.2 * 0.5 = 0.1, so b now reads as 10. The 10 in the next list is b in its old place, not
    // the switched-off a.
    r.at<SpriteRenderer>("b").materialColor = {0.5f, 0.5f, 0.5f, 1};
    r.run(1);
    EXPECT_EQ(tagsOf(r.layer->renderer().drawList()), (std::vector<int>{40, 30, 90, 50, 10, 60, -1, 70}));
    EXPECT_EQ(r.errorsContaining("unknown sorting layer"), 1);
}

TEST(RendererOrder, DrawSourcesComeAfterTheWorldInTheirOrder) {
    // Draws an Image item so that tagsOf reads its red channel as a tag instead of taking it for a
    // background.
    struct Tagged : DrawSource {
        int tag;
        explicit Tagged(int t) : tag(t) {}
        void appendDraws(World&, const Screen& screen, DrawList& list) override {
            DrawItem item;
            item.kind = DrawItem::Kind::Image;
            item.dest = {0, 0, static_cast<float>(screen.width), 10};
            item.color = {tag / 100.0f, 0, 0, 1};
            list.items.push_back(item);
        }
    } ui(1), overlay(2);
    // Declared after the two sources, so it is destroyed before them; overlay is still registered
    // with the renderer when the test ends.
    RenderWorld r("sources");
    r.open(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]},)" + sprite("s", 5, "Default", 0, 0) +
           "]}");
    r.layer->renderer().addSource(ui);
    r.layer->renderer().addSource(overlay);
    r.run(1);
    EXPECT_EQ(tagsOf(r.layer->renderer().drawList()), (std::vector<int>{5, 1, 2}));
    r.layer->renderer().removeSource(ui);
    r.run(1);
    EXPECT_EQ(tagsOf(r.layer->renderer().drawList()), (std::vector<int>{5, 2}));
}

// What lies under an opaque sheet sprite covering the screen is never drawn, nor is the clear.
TEST(RendererCulling, NothingBeneathAnOpaqueSpriteThatCoversTheScreen) {
    RenderWorld r("covered");
    // Hides the file's helper of the same name, because these objects need a choice of sprite and
    // a scale.
    auto sprite = [](const char* name, const char* spriteName, int tag, const char* layer, const char* placement) {
        return std::string(R"({"name": ")") + name + R"(", )" + placement + R"(, "components": [{"type":
            "SpriteRenderer", "atlas": "tiny", "sprite": ")" + spriteName + R"(", "color": [)" +
               std::to_string(tag / 100.0) + R"(, 1, 1, 1], "sortingLayer": ")" + layer + R"("}]})";
    };
    r.open(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]},)" +
           sprite("under", "red", 10, "Background", R"("position": [0, 0, 0])") + "," +
           sprite("wall", "blue", 20, "Default", R"("position": [-20, -20, 0], "scale": [1000, 1000, 1])") + "," +
           sprite("top", "red", 30, "Front", R"("position": [0, 0, 0])") + "]}");
    // The blue sprite is 0.04 units wide, so a scale of 1000 makes it 40 units. Its pivot is the
    // bottom-left corner, and from (-20, -20) it reaches to 20 both ways, far past the 5 by 10
    // unit view.
    r.run(1);
    EXPECT_EQ(tagsOf(r.layer->renderer().drawList()), (std::vector<int>{20, 30}));
    // With every pixel covered by the wall, clearing the screen first would be wasted work.
    EXPECT_FALSE(r.layer->renderer().drawList().clearFirst);

    // Turned, see-through or moved aside, it hides nothing.
    struct Case {
        const char* what;
        std::function<void(SceneObject&)> change;
    };
    // Turned by 10 degrees the wall still covers the view, yet a rotated sprite is not counted as
    // a cover. Moved aside, it starts at x = 0 and leaves the left half open.
    for (const Case& c : std::vector<Case>{
             {"turned", [](SceneObject& o) { o.transform().setRotation(10); }},
             {"see-through", [](SceneObject& o) { o.getComponent<SpriteRenderer>()->materialColor = {1, 1, 1, 0.5f}; }},
             {"aside", [](SceneObject& o) { o.transform().setPosition({0, -20, 0}); }}}) {
        SceneObject& wall = *r.world().find("wall");
        c.change(wall);
        r.run(1);
        EXPECT_EQ(tagsOf(r.layer->renderer().drawList()), (std::vector<int>{10, 20, 30})) << c.what;
        EXPECT_TRUE(r.layer->renderer().drawList().clearFirst) << c.what;
        // All three properties are put back, so the next case differs from the covering wall in
        // one respect only.
        wall.transform().setRotation(0);
        wall.transform().setPosition({-20, -20, 0});
        wall.getComponent<SpriteRenderer>()->materialColor = {1, 1, 1, 1};
    }
}

TEST(CameraProjection, MapsWorldToScreenThroughItsViewport) {
    // The size is half the view height, so 10 units fill the viewport: 800 / 10 = 80 px each.
    // Screen y grows downwards, which puts (1, 2) at 200 + 80 and 400 - 160. In the bottom half
    // the centre is at y = 600 with 40 px per unit, so (1, 1) lands on (240, 560).
    struct Case {
        Vec2 cameraAt;
        ViewportRect rect;
        Vec2 world, screen;
    } cases[] = {
        // 400x800 screen, size 5: 80 px per unit on the full screen.
        {{0, 0}, {0, 0, 1, 1}, {0, 0}, {200, 400}},
        {{0, 0}, {0, 0, 1, 1}, {1, 2}, {280, 240}},
        {{3, -1}, {0, 0, 1, 1}, {3, -1}, {200, 400}},
        // A centred column of half the width: same scale (it follows the height), shifted centre.
        {{0, 0}, {0.25f, 0, 0.5f, 1}, {1, 0}, {280, 400}},
        // The bottom half of the screen (viewport y counts from the bottom): 40 px per unit.
        {{0, 0}, {0, 0, 1, 0.5f}, {1, 1}, {240, 560}},
    };
    for (const Case& c : cases) {
        RenderWorld r("camera");
        r.open(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})");
        auto& cam = r.at<Camera>("Cam");
        cam.transform().setPosition(c.cameraAt);
        // No frame is run after this: the projection works from the camera's current position and
        // rect.
        cam.rect = c.rect;
        Screen screen{400, 800};
        Vec2 s = cam.worldToScreen(c.world, screen);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        // Going back through the same viewport must return the starting point, so the two
        // conversions have to stay exact inverses when either is changed.
        Vec2 back = cam.screenToWorld(s, screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
}

TEST(CameraProjection, PlacesSpritesInScreenPixelsClippedToTheViewport) {
    RenderWorld r("sprite-pixels");
    r.open(R"({"objects": [
        {"name": "Cam", "components": [{"type": "Camera", "rect": [0.25, 0, 0.5, 1],
                                        "backgroundColor": [0, 1, 0, 1]}]},
        {"name": "R", "position": [1, 1], "scale": 50, "rotation": 30,
         "components": [{"type": "SpriteRenderer", "atlas": "tiny", "sprite": "red", "flipX": true}]},
        {"name": "B", "position": [-1, -1], "scale": 25,
         "components": [{"type": "SpriteRenderer", "atlas": "tiny", "sprite": "blue"}]},
        {"name": "Off", "position": [40, 0],
         "components": [{"type": "SpriteRenderer", "atlas": "tiny", "sprite": "red"}]}]})");
    r.run(1);
    const auto& items = r.layer->renderer().drawList().items;
    // One background and two sprites. The third sprite sits 40 units to the right, 3200 px from
    // the centre. The check is fatal because the items are indexed below.
    ASSERT_EQ(items.size(), 3u);  // the one far off screen is culled
    // This viewport leaves part of the screen uncovered, so the background is a rectangle of its
    // own: x from 0.25 * 400 = 100, 200 px wide.
    EXPECT_EQ(items[0].dest, (PixelRect{100, 0, 200, 800}));
    EXPECT_EQ(items[0].color, (Color{0, 1, 0, 1}));
    // 2 units wide at 80 px per unit, centred on (280, 320).
    const DrawItem& red = items[1];
    EXPECT_EQ(red.kind, DrawItem::Kind::Sprite);
    EXPECT_EQ(red.atlas, "tiny");
    EXPECT_EQ(red.sprite, "red");
    // The box is given unrotated, 280 - 80 = 200 and 320 - 80 = 240; the angle and the flip travel
    // as separate fields.
    EXPECT_NEAR(red.dest.x, 200, 1e-3f);
    EXPECT_NEAR(red.dest.y, 240, 1e-3f);
    EXPECT_NEAR(red.dest.w, 160, 1e-3f);
    EXPECT_FLOAT_EQ(red.rotation, 30);
    EXPECT_TRUE(red.flipX);
    EXPECT_TRUE(red.clip);
    EXPECT_EQ(red.clipRect, (PixelRect{100, 0, 200, 800}));
    // Pivot at the bottom-left: the box hangs up and right from (120, 480).
    const DrawItem& blue = items[2];
    EXPECT_NEAR(blue.dest.x, 120, 1e-3f);
    EXPECT_NEAR(blue.dest.y, 400, 1e-3f);
    // The sheet's pivot counts y from the bottom and the draw item's from the top, so (0, 0)
    // becomes (0, 1).
    EXPECT_EQ(blue.pivot, (Vec2{0, 1}));
}

}  // namespace
}  // namespace quillo::testing
