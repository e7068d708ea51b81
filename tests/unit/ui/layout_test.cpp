/*
 * Checks two kinds of component that derive widget state from something else: a grid that places
 * its children in cells, and bindings that copy a record's fields into a sprite, a label and a
 * button. Both do their work during a frame, so the fixture runs one after opening the scene, and
 * each test runs another after its changes. The record type is registered before the scene opens,
 * because the scene names the type and its fields.
 */
#include "platform/ui/button.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/property_binding.h"
#include "ui_fixture.h"

namespace quillo::testing {
namespace {

// A record-like behaviour whose fields widgets show.
class Record : public Behaviour {
public:
    // The scene sets none of these fields, so these defaults are what the bindings show first.
    std::string image = "lock";
    int number = 3;
    bool open = false;
};

class LayoutTest : public UiTest {
protected:
    void SetUp() override {
        w.registry.component<Record>("Record")
            .base<Behaviour>()
            .field("image", &Record::image)
            .field("number", &Record::number)
            .field("open", &Record::open);
        // Builds children C0 to C6, with a comma before each but the first, since JSON allows none
        // at the end.
        std::string items;
        for (int i = 0; i < 7; ++i)
            items += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) + R"("})";
        open(R"([
          {"name": "UI", "components": [{"type": "UiRoot"}], "children": [
            {"name": "Page", "components": [{"type": "UiGrid", "maxPerLine": 5, "cellWidth": 90, "cellHeight": 90}],
             "children": [)" + items + R"(]},
            {"name": "Item", "components": [
              {"type": "Record"},
              {"type": "UiSprite"}, {"type": "UiLabel"}, {"type": "UiButton"},
              {"type": "UiPropertyBinding", "shows": "SpriteName", "source": {"target": {"path": "UI/Item", "type": "Record"}, "field": "image"}},
              {"type": "UiPropertyBinding", "shows": "Text", "prefix": "#", "source": {"target": {"path": "UI/Item", "type": "Record"}, "field": "number"}},
              {"type": "UiPropertyBinding", "shows": "ButtonEnabled", "source": {"target": {"path": "UI/Item", "type": "Record"}, "field": "open"}}]}]}
        ])");
        run(1);
    }
    Vec2 at(const std::string& path) { return world().find(path)->transform().localPosition().xy(); }
};

TEST_F(LayoutTest, GridFillsLinesLeftToRightDownwardsCentredAndFollowsNewChildren) {
    struct Case {
        const char* child;
        // The centre of the child's cell. The block is 450 x 180, so C0 sits at (-225 + 45, 90 -
        // 45) = (-180, 45).
        Vec2 position;
    };
    // Two lines of up to five: the block is 5 x 2 cells around the origin.
    for (Case c : {Case{"UI/Page/C0", {-180, 45}}, Case{"UI/Page/C4", {180, 45}}, Case{"UI/Page/C5", {-180, -45}},
                   Case{"UI/Page/C6", {-90, -45}}})
        EXPECT_EQ(at(c.child), c.position) << c.child;
    // One child more and one hidden leave seven active, so the block stays 5 x 2. The others move
    // up one cell: C1 takes C0's place and C7 takes C6's.
    world().createObject("C7", world().find("UI/Page"));
    world().find("UI/Page/C0")->setActive(false);
    run(1);
    EXPECT_EQ(at("UI/Page/C1"), (Vec2{-180, 45})) << "an inactive child takes no cell";
    EXPECT_EQ(at("UI/Page/C7"), (Vec2{-90, -45}));
}

TEST_F(LayoutTest, BindingsShowTheFieldsAndFollowTheirChanges) {
    SceneObject* item = world().find("UI/Item");
    auto& record = *item->getComponent<Record>();
    EXPECT_EQ(item->getComponent<UiSprite>()->spriteName, "lock");
    EXPECT_EQ(item->getComponent<UiLabel>()->text, "#3");
    EXPECT_FALSE(item->getComponent<UiButton>()->isEnabled);
    EXPECT_EQ(item->getComponent<UiButton>()->look(), UiButton::Look::Disabled);
    record.image = "star_3";
    record.number = 12;
    record.open = true;
    // The record's fields are written directly, with no call to announce it, so the bindings must
    // pick up the new values by themselves in this frame.
    run(1);
    EXPECT_EQ(item->getComponent<UiSprite>()->spriteName, "star_3");
    EXPECT_EQ(item->getComponent<UiLabel>()->text, "#12");
    EXPECT_TRUE(item->getComponent<UiButton>()->isEnabled);
}

}  // namespace
}  // namespace quillo::testing
