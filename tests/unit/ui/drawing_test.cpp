/*
 * Checks the draw list that appendUiDrawItems builds from a world: where items land in screen
 * pixels, their order, fading, clipping and atlas, and when label text is rendered again. The
 * tests share one scene; they change the screen size, a transform or the atlas registry, then
 * build a list and inspect it. Each build gets a fresh or cleared list, so items of an earlier
 * pass cannot be mistaken for new ones. One test also counts renders in the fixture's text layer,
 * which makes the number and order of its draws part of what it checks.
 */
#include <cmath>

#include "core/scene_object.h"
#include "platform/render/atlas_registry.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "ui_fixture.h"

namespace quillo::testing {
namespace {

const char* kDrawScene = R"([
  {"name": "UI", "components": [{"type": "UiRoot", "virtualHeight": 1000}], "children": [
    {"name": "Top", "position": [100, 200], "components": [
      {"type": "UiSprite", "size": [50, 50], "atlas": "Menu", "spriteName": "star", "depth": 5}]},
    {"name": "Under", "components": [{"type": "UiSprite", "size": [10, 10], "spriteName": "a", "depth": 1}]},
    {"name": "Popup", "components": [{"type": "UiPanel", "depth": 2, "alpha": 0.5, "clipping": true,
                                      "clipSize": [100, 100]}],
     "children": [{"name": "Text", "components": [{"type": "UiLabel", "text": "Hi", "fontSize": 20,
                                                    "size": [100, 40], "alignment": "Left"}]}]}]}
])";

class DrawingTest : public UiTest {
protected:
    void SetUp() override { open(kDrawScene); }
    // Returns the first item with that sprite name, or null if there is none. The pointer leads
    // into the list, so use it before the list is cleared or grows.
    const DrawItem* find(const DrawList& list, const std::string& sprite) {
        for (auto& i : list.items)
            if (i.sprite == sprite) return &i;
        return nullptr;
    }
};

TEST_F(DrawingTest, VirtualPixelsScaleWithTheScreenHeightAndWidthsFollowTheAspect) {
    struct Case {
        int width, height;
        float k;  // screen pixels per virtual pixel
        float virtualWidth;
    };
    // k is the screen height over the virtual height of 1000, and the virtual width is the screen
    // width over k: 1280 / 1000 = 1.28 and 720 / 1.28 = 562.5.
    for (Case c : {Case{720, 1280, 1.28f, 562.5f}, Case{1080, 1920, 1.92f, 562.5f}, Case{1536, 2048, 2.048f, 750}}) {
        screen = {c.width, c.height};
        DrawList list;
        appendUiDrawItems(world(), list);
        const DrawItem* star = find(list, "star");
        ASSERT_NE(star, nullptr);
        // Virtual y points up and screen y points down, so the star's 200 is subtracted. At 720 x
        // 1280 its centre is (360 + 128, 640 - 256) = (488, 384) and its side is 64.
        float cx = c.width / 2.0f + 100 * c.k, cy = c.height / 2.0f - 200 * c.k, size = 50 * c.k;
        EXPECT_NEAR(star->dest.x, cx - size / 2, 1e-3) << c.width;
        EXPECT_NEAR(star->dest.y, cy - size / 2, 1e-3) << c.width;
        EXPECT_NEAR(star->dest.w, size, 1e-3) << c.width;
        EXPECT_NEAR(star->dest.h, size, 1e-3) << c.width;
        auto& root = get<UiRoot>("UI");
        EXPECT_NEAR(root.virtualWidth(screen), c.virtualWidth, 1e-3);
        // Hit tests agree with what is drawn.
        auto& sprite = get<UiSprite>("UI/Top");
        EXPECT_TRUE(sprite.hitsScreenPoint({cx + size / 2 - 1, cy}));
        EXPECT_FALSE(sprite.hitsScreenPoint({cx + size / 2 + 1, cy}));
    }
    EXPECT_FLOAT_EQ(world().find("UI")->transform().localScale().x, 2.0f / 1000) << "world units per virtual pixel";
    // The screen is still the loop's last one, 2048 high, so the 50-pixel star shrinks from 102.4
    // to 51.2 screen pixels.
    get<UiRoot>("UI").setVirtualHeight(2000);
    DrawList list;
    appendUiDrawItems(world(), list);
    EXPECT_NEAR(find(list, "star")->dest.w, 50 * 2048 / 2000.0f, 1e-3) << "a taller virtual height draws smaller";
}

TEST_F(DrawingTest, PanelsOrderGroupsAndFadeAndClipTheirWidgets) {
    DrawList list;
    appendUiDrawItems(world(), list);
    ASSERT_EQ(list.items.size(), 3u);
    // The scene lists the star before this sprite, so their order here comes from depth, 1 before
    // 5. The popup's text still follows the star although its panel depth is only 2: panel depth
    // is compared first, and widget depth orders widgets inside a group.
    EXPECT_EQ(list.items[0].sprite, "a");
    EXPECT_EQ(list.items[1].sprite, "star") << "higher depth draws later";
    const DrawItem& text = list.items[2];
    EXPECT_EQ(text.kind, DrawItem::Kind::Image) << "the popup panel's group draws above depth-0 panels";
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);
    ASSERT_TRUE(text.clip);
    // 100 virtual pixels at 1.28 screen pixels each, around the centre (360, 640).
    EXPECT_NEAR(text.clipRect.x, 360 - 64, 1e-3);
    EXPECT_NEAR(text.clipRect.w, 128, 1e-3);
    // Left aligned inside its box: the box's left edge is 50 virtual pixels left of centre.
    EXPECT_NEAR(text.dest.x, 360 - 64, 1e-3);
    EXPECT_EQ(text.image->height, static_cast<int>(std::lround(20 * 1.28f))) << "text is rendered at screen size";
}

// A pulse or a pop moves a label's scale every frame: the text drawn last is stretched while
// the scale moves (within a quarter of the size it was drawn at), and drawn afresh, sharp,
// once the scale holds still or strays further.
TEST_F(DrawingTest, TextOnAMovingScaleIsStretchedThenDrawnAfreshWhenItHolds) {
    Transform& t = world().find("UI/Popup/Text")->transform();
    // Builds one list and returns a copy of its text item, since the list ends with the call. Each
    // call counts as a drawn frame for the label, so an extra call would change the render counts
    // below.
    auto draw = [&] {
        DrawList list;
        appendUiDrawItems(world(), list);
        for (const DrawItem& item : list.items)
            if (item.kind == DrawItem::Kind::Image) return item;
        ADD_FAILURE() << "no text drawn";
        return DrawItem{};
    };
    size_t before = text.rendered.size();
    DrawItem first = draw();
    ASSERT_EQ(text.rendered.size(), before + 1);
    for (int i = 1; i <= 10; ++i) {
        float s = 1 + 0.02f * static_cast<float>(i);
        t.setLocalScale({s, s, 1});
        DrawItem now = draw();
        EXPECT_EQ(text.rendered.size(), before + 1) << "drawn again at frame " << i << " of the pulse";
        EXPECT_EQ(now.image, first.image);
        EXPECT_NEAR(now.dest.h, first.dest.h * s, 1e-3) << "the text grows with its scale";
    }
    // The scale is still the loop's last 1.2, so two passes in a row see the same value. That
    // triggers the new render, at 20 * 1.28 * 1.2 = 30.72, rounded to 31 pixels high.
    DrawItem held = draw();
    EXPECT_EQ(text.rendered.size(), before + 2) << "the scale held still: drawn afresh";
    ASSERT_TRUE(held.image);
    EXPECT_EQ(held.image->height, static_cast<int>(std::lround(20 * 1.28f * 1.2f)));
    EXPECT_NEAR(held.dest.h, static_cast<float>(held.image->height), 1e-3) << "drawn at its own size";
    draw();
    EXPECT_EQ(text.rendered.size(), before + 2) << "a still label is not drawn again";
    // Going from 1.2 to 0.8 is a third less, beyond the quarter allowed for stretching, so no
    // stretched frame comes first. The new height is 20.48, rounded to 20.
    t.setLocalScale({0.8f, 0.8f, 1});
    DrawItem jumped = draw();
    EXPECT_EQ(text.rendered.size(), before + 3) << "a scale far from the drawn one is drawn afresh at once";
    ASSERT_TRUE(jumped.image);
    EXPECT_EQ(jumped.image->height, static_cast<int>(std::lround(20 * 1.28f * 0.8f)));
}

TEST_F(DrawingTest, ReferenceAtlasesDrawFromTheirReplacement) {
    AtlasRegistry atlases(files.dir() / "atlases", w.log);
    world().services().provide<AtlasRegistry>(&atlases);
    Atlas menu, menuHd;
    menu.name = "Menu";
    menuHd.name = "Menu_HD";
    menuHd.scale = 2;
    atlases.add(menu);
    // The scene goes on naming Menu throughout; the registry alone decides which atlas name the
    // draw item carries.
    atlases.setReplacement("Menu", atlases.add(menuHd));
    DrawList list;
    appendUiDrawItems(world(), list);
    EXPECT_EQ(find(list, "star")->atlas, "Menu_HD");
    atlases.clearReplacement("Menu");
    list.clear();
    appendUiDrawItems(world(), list);
    EXPECT_EQ(find(list, "star")->atlas, "Menu");
    // The world holds a pointer to a registry that is local to this test and is destroyed before
    // the fixture's world, so it must be taken out first.
    world().services().remove<AtlasRegistry>();
}

}  // namespace
}  // namespace quillo::testing
