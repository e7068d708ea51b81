/*
 * Drags content behind a clipping window and checks where it comes to rest. The scroll view moves
 * its own object, so the tests read the content's place from that object's position, while the
 * panel's clipOffset takes the opposite value to hold the window still on screen. Moves are sent
 * one per frame, because the glide after a release depends on how the content was moving just
 * before it. The second fixture adds a component that settles on a page when a drag ends and
 * reports each finished glide to a Recorder.
 */
#include "platform/ui/centre_on_child.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_panel.h"
#include "ui_fixture.h"

namespace quillo::testing {
namespace {

// A 400 x 400 window over a row of ten 200-pixel items (content x -200..1800), with a
// scroll bar; one virtual pixel per screen pixel, the window's centre at (360, 640).
const char* kRowScene = R"([
  {"name": "UI", "components": [{"type": "UiRoot", "virtualHeight": 1280}], "children": [
    {"name": "Bar", "position": [0, -400], "components": [{"type": "UiScrollBar", "size": [400, 30]}]},
    {"name": "View", "components": [
      {"type": "UiPanel", "clipping": true, "clipSize": [400, 400]},
      {"type": "UiScrollView", "horizontalScrollBar": "UI/Bar"}],
     "children": [{"name": "Row", "position": [-100, 0], "components": [
       {"type": "UiGrid", "cellWidth": 200, "centred": false}],
      "children": [
        {"name": "I0", "components": [{"type": "UiSprite", "size": [200, 200]}, {"type": "UiDragScroll"}]},
        {"name": "I1", "components": [{"type": "UiSprite", "size": [200, 200]}, {"type": "UiDragScroll"}]},
        {"name": "I2", "components": [{"type": "UiSprite", "size": [200, 200]}, {"type": "UiDragScroll"}]},
        {"name": "I3", "components": [{"type": "UiSprite", "size": [200, 200]}, {"type": "UiDragScroll"}]},
        {"name": "I4", "components": [{"type": "UiSprite", "size": [200, 200]}, {"type": "UiDragScroll"}]},
        {"name": "I5", "components": [{"type": "UiSprite", "size": [200, 200]}, {"type": "UiDragScroll"}]},
        {"name": "I6", "components": [{"type": "UiSprite", "size": [200, 200]}, {"type": "UiDragScroll"}]},
        {"name": "I7", "components": [{"type": "UiSprite", "size": [200, 200]}, {"type": "UiDragScroll"}]},
        {"name": "I8", "components": [{"type": "UiSprite", "size": [200, 200]}, {"type": "UiDragScroll"}]},
        {"name": "I9", "components": [{"type": "UiSprite", "size": [200, 200]}, {"type": "UiDragScroll"}]}]}]}]}
])";

class ScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        open(kRowScene);
        run(2);  // the grid lays the row out
    }
    UiScrollView& view() { return get<UiScrollView>("UI/View"); }
    // The view's own object carries the row. It rests between 0, the start of the row, and -1600,
    // where the end of the 2000-pixel row meets the right edge of the 400-pixel window.
    float x() { return world().find("UI/View")->transform().localPosition().x; }
    // Drags from the window's centre by `dx` in `steps` equal moves, one frame each.
    void dragBy(float dx, int steps) {
        // The press is still down when this returns, so the caller chooses how long to hold before
        // calling up().
        down(360, 640);
        for (int i = 1; i <= steps; ++i) {
            // Each position is counted from the start, not from the previous move, so rounding
            // does not add up and the last move ends at 360 + dx.
            move(360 + dx * i / steps, 640);
            run(1);
        }
    }
};

TEST_F(ScrollViewTest, DragMovesContentAndKeepsTheWindowThenMomentumGlidesAndStops) {
    dragBy(-200, 5);
    EXPECT_TRUE(view().isDragging());
    EXPECT_FLOAT_EQ(x(), -200);
    EXPECT_FLOAT_EQ(get<UiPanel>("UI/View").clipOffset.x, 200) << "the clip window stays on screen";
    up(160, 640);
    EXPECT_TRUE(view().isMoving()) << "released while moving, it glides on";

    run(1);
    float released = x();
    EXPECT_LT(released, -200);
    // Paused game time holds the glide.
    world().setTimeScale(0);
    // Thirty frames at time scale 0 neither move the content nor use up its momentum; the glide
    // goes on from the same place once the scale is 1 again.
    run(30);
    EXPECT_FLOAT_EQ(x(), released);
    EXPECT_TRUE(view().isMoving());
    world().setTimeScale(1);

    run(240);
    EXPECT_FALSE(view().isMoving());
    float settled = x();
    EXPECT_LT(settled, released);
    EXPECT_GT(settled, -1600) << "the glide slows and stops inside the content";
    run(30);
    EXPECT_FLOAT_EQ(x(), settled);
    // The bar shows the place: the window's left edge over the scrollable 1600 pixels.
    EXPECT_NEAR(get<UiScrollBar>("UI/Bar").value, -settled / 1600, 1e-4);
}

TEST_F(ScrollViewTest, HeldStillBeforeReleaseLeavesNoMomentumAndOvershootSpringsBack) {
    dragBy(-120, 4);
    // After 20 frames without a move nothing of the drag's speed is left, so the release starts no
    // glide and the content stays at -120.
    run(20);  // held without moving
    up(240, 640);
    run(60);
    EXPECT_FLOAT_EQ(x(), -120);

    // Dragged past the start of the content, it springs back inside.
    dragBy(300, 3);
    run(20);
    up(600, 640);
    // -120 + 300 = 180, which is 180 past the limit of 0. The content followed the full drag and
    // stayed there while held; the spring acts only in the frames after the release.
    EXPECT_FLOAT_EQ(x(), 180);
    run(120);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FLOAT_EQ(get<UiScrollBar>("UI/Bar").value, 0);
}

TEST_F(ScrollViewTest, MovingTheBarScrollsTheView) {
    get<UiScrollBar>("UI/Bar").setValue(0.5f);
    // Half of the 2000 - 400 = 1600 scrollable pixels. No frame has run in between, so setValue
    // moves the view and its clip window at once.
    EXPECT_FLOAT_EQ(x(), -800);
    EXPECT_FLOAT_EQ(get<UiPanel>("UI/View").clipOffset.x, 800);
}

// Three pages 490 apart in a 490-wide window, centred on a page when a drag ends.
const char* kPagesScene = R"([
  {"name": "UI", "components": [{"type": "UiRoot", "virtualHeight": 1280}], "children": [
    {"name": "View", "components": [
      {"type": "UiPanel", "clipping": true, "clipSize": [490, 400]},
      {"type": "UiScrollView"},
      {"type": "UiCentreOnChild", "onFinished": [{"target": {"path": "Rec", "type": "Recorder"}, "operation": "Hit"}]}],
     "children": [
       {"name": "Page_0", "position": [0, 0], "components": [{"type": "UiSprite", "size": [450, 400]}, {"type": "UiDragScroll"}]},
       {"name": "Page_1", "position": [490, 0], "components": [{"type": "UiSprite", "size": [450, 400]}, {"type": "UiDragScroll"}]},
       {"name": "Page_2", "position": [980, 0], "components": [{"type": "UiSprite", "size": [450, 400]}, {"type": "UiDragScroll"}]}]}]},
  {"name": "Rec", "components": [{"type": "Recorder"}]}
])";

class CentreOnChildTest : public UiTest {
protected:
    void SetUp() override { open(kPagesScene); }
    float x() { return world().find("UI/View")->transform().localPosition().x; }
};

TEST_F(CentreOnChildTest, DragEndGlidesToTheNearestPageCountingMomentum) {
    struct Case {
        const char* name;
        float dx;
        int steps;
        // Frames held still before the release: 20 let the momentum die away, 0 keeps it.
        int holdFrames;
        const char* page;
        float x;
    };
    // The cases share one scene, and each starts where the last one settled. From 0, a drag to
    // -100 is nearest Page_0, while -300 is past the half-way point of -245 and goes to Page_1.
    // The flick from -490 gets only to -550, still nearest Page_1, so it is momentum that takes it
    // to Page_2. The last drag goes from -980 to -680, which is 190 from Page_1 and 300 from
    // Page_2.
    const Case cases[] = {
        {"slow short drag returns", -100, 4, 20, "Page_0", 0},
        {"slow long drag moves on", -300, 4, 20, "Page_1", -490},
        {"short flick moves on", -60, 1, 0, "Page_2", -980},
        {"slow drag back", 300, 4, 20, "Page_1", -490},
    };
    int finishes = 0;
    for (const Case& c : cases) {
        down(360, 640);
        for (int i = 1; i <= c.steps; ++i) {
            move(360 + c.dx * i / c.steps, 640);
            run(1);
        }
        run(c.holdFrames);
        up(360 + c.dx, 640);
        run(120);
        // Each case ends in exactly one finished glide, including the first, which only returns to
        // the page it left.
        ++finishes;
        EXPECT_NEAR(x(), c.x, 0.01) << c.name;
        EXPECT_NEAR(get<UiPanel>("UI/View").clipOffset.x, -c.x, 0.01) << c.name;
        // Stops the test here if no page was chosen, as the next line dereferences the pointer.
        ASSERT_NE(get<UiCentreOnChild>("UI/View").centredObject(), nullptr);
        EXPECT_EQ(get<UiCentreOnChild>("UI/View").centredObject()->name(), c.page) << c.name;
        EXPECT_EQ(get<Recorder>("Rec").hits, finishes) << c.name << ": the finish list runs once per glide";
    }
}

TEST_F(CentreOnChildTest, CentresOnAChildNamedByCode) {
    // No drag comes before this: centreOn starts a glide by itself, and that glide also runs the
    // finish list once.
    get<UiCentreOnChild>("UI/View").centreOn(*world().find("UI/View/Page_2"));
    run(120);
    EXPECT_NEAR(x(), -980, 0.01);
    EXPECT_EQ(get<Recorder>("Rec").hits, 1);
}

}  // namespace
}  // namespace quillo::testing
