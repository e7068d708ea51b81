/*
 * Drives a button with simulated presses and with direct calls, and checks its look and what
 * reaches its listeners. Each fixture test opens a scene built from JSON, sends down, move and up
 * in screen pixels, and reads the effect from Recorder components: one on the button, one on the
 * backdrop beneath it, and one that the button's onClick list calls. The counters run on through a
 * test, so expectations are running totals. The last test opens no fixture scene; it gives the
 * loader bad button values and expects the scene to be refused.
 */
#include "platform/ui/button.h"

#include "ui_fixture.h"

namespace quillo::testing {
namespace {

// Virtual height 1280 on a 720 x 1280 screen: one virtual pixel per screen pixel, origin at
// the screen centre (360, 640). The button spans x 260..460, y 590..690 on screen, above a
// backdrop spanning y 440..840.
const char* kButtonScene = R"([
  {"name": "UI", "components": [{"type": "UiRoot", "virtualHeight": 1280}], "children": [
    {"name": "Back", "components": [{"type": "UiSprite", "size": [720, 400], "depth": -1},
                                    {"type": "Recorder"}]},
    {"name": "Btn", "components": [
      {"type": "UiSprite", "size": [200, 100], "spriteName": "play"},
      {"type": "UiButton", "size": [200, 100], "disabledSprite": "play_off", "pressedSprite": "play_down",
       "onClick": [{"target": {"path": "Rec", "type": "Recorder"}, "operation": "Hit"}]},
      {"type": "Recorder"}]}]},
  {"name": "Rec", "components": [{"type": "Recorder"}]}
])";

class ButtonTest : public UiTest {
protected:
    void SetUp() override { open(kButtonScene); }
    UiButton& button() { return get<UiButton>("UI/Btn"); }
    UiSprite& sprite() { return get<UiSprite>("UI/Btn"); }
    // Counts runs of the button's onClick list, whose single entry calls Hit on the separate Rec
    // object.
    int listList() { return get<Recorder>("Rec").hits; }
    // Counts clicks delivered to the Recorder on the button's own object, a path that does not go
    // through the onClick list.
    int objectClicks() { return get<Recorder>("UI/Btn").clicks; }
};

TEST_F(ButtonTest, ClickRunsListAndObjectListenersOnlyForAPressReleasedOnIt) {
    struct Case {
        const char* name;
        Vec2 press, release;
        std::vector<Vec2> moves;
        int clicks;
    };
    // The third case is released exactly where it was pressed, so only the 40-pixel trip to x 340
    // tells it from a tap: once a press has become a drag, coming back does not make it a click
    // again.
    const Case cases[] = {
        {"tap inside", {360, 640}, {365, 642}, {}, 1},
        {"released outside", {360, 640}, {600, 640}, {}, 0},
        {"dragged past the threshold and back", {300, 640}, {300, 640}, {{340, 640}, {300, 640}}, 0},
        {"pressed outside, released inside", {100, 100}, {360, 640}, {}, 0},
    };
    int expectedTotal = 0;
    for (const Case& c : cases) {
        down(c.press.x, c.press.y);
        for (Vec2 m : c.moves) move(m.x, m.y);
        up(c.release.x, c.release.y);
        run(1);
        // Only the first case adds a click, so the total stays at 1 through the other three, and a
        // stray click in one of them would show as 2.
        expectedTotal += c.clicks;
        EXPECT_EQ(listList(), expectedTotal) << c.name;
        EXPECT_EQ(objectClicks(), expectedTotal) << c.name;
    }
    EXPECT_EQ(get<Recorder>("UI/Back").clicks, 0) << "the button lies above the backdrop";
}

TEST_F(ButtonTest, DisableAndEnableSwitchTouchAreaAndLookAtOnce) {
    EXPECT_TRUE(down(360, 640));
    EXPECT_EQ(sprite().spriteName, "play_down") << "pressed look while held";
    up(360, 640);
    EXPECT_EQ(sprite().spriteName, "play");
    // No frame has run since the release, so the onClick list must already have run inside up().
    EXPECT_EQ(listList(), 1);

    button().Disable();  // no frame in between: the look changes at once
    EXPECT_EQ(sprite().spriteName, "play_off");
    EXPECT_EQ(sprite().color, button().disabledColor);
    // The touch area is off: the press falls through to the backdrop below.
    down(360, 640);
    up(360, 640);
    run(1);
    EXPECT_EQ(listList(), 1);
    EXPECT_EQ(get<Recorder>("UI/Back").clicks, 1);
    button().click();
    EXPECT_EQ(listList(), 1) << "a disabled button ignores clicks from code too";

    button().Enable();
    EXPECT_EQ(sprite().spriteName, "play");
    EXPECT_EQ(sprite().color, button().normalColor);
    down(360, 640);
    up(360, 640);
    EXPECT_EQ(listList(), 2);
}

TEST_F(ButtonTest, DisabledByOperationFromACallbackListAndNothingHitIsNotTaken) {
    CallbackList list;
    list.add(button(), "Disable");
    list.run(world());
    EXPECT_FALSE(button().isEnabled);
    EXPECT_EQ(sprite().spriteName, "play_off");
    EXPECT_FALSE(down(100, 100)) << "nothing there takes the press";
    EXPECT_FALSE(up(100, 100));
}

TEST_F(ButtonTest, DragsOnAnObjectReachItsListenersInScreenPixels) {
    Recorder& back = get<Recorder>("UI/Back");
    EXPECT_TRUE(down(100, 800));
    move(103, 800);  // under the threshold: still a press
    EXPECT_EQ(back.dragStarts, 0);
    // The movement is (350, 790) - (100, 800) = (250, -10). Measured from the small move to x 103
    // it would be 247, so the pixels spent below the threshold are not lost.
    move(350, 790);  // one movement of 250 pixels
    move(340, 800);
    up(340, 800);
    EXPECT_EQ(back.dragStarts, 1);
    EXPECT_EQ(back.drags, (std::vector<Vec2>{{250, -10}, {-10, 10}})) << "the first move counts from the press";
    EXPECT_EQ(back.dragEnds, 1);
    EXPECT_EQ(back.clicks, 0) << "a drag is no click";
}

TEST(ButtonContent, ASqueezeBeyondHalfOrANegativeTimeRefusesTheScene) {
    TestContent files{"ui-press-faults"};
    TestWorld w{files, registerUiTestTypes};
    files.buildList(R"(["Main"])");
    files.scene("Main", R"({"objects": [{"name": "UI", "components": [{"type": "UiRoot"}], "children": [
        {"name": "Btn", "components": [{"type": "UiButton", "size": [200, 100], "pressScale": 0.7,
                                        "pressSeconds": -1}]}]}]})");
    w.open();
    std::vector<ContentFault> faults;
    // Both bad fields must be named after a single load, so checking may not stop at the first
    // fault.
    EXPECT_FALSE(w.world->loadSceneNow("Main", &faults));
    std::string all;
    for (auto& f : faults) all += f.text() + "\n";
    EXPECT_NE(all.find("pressScale"), std::string::npos) << all;
    EXPECT_NE(all.find("pressSeconds"), std::string::npos) << all;
}

}  // namespace
}  // namespace quillo::testing
