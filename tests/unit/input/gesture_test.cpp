/*
 * Plays pointer and key events through a headless world and checks what the gesture recognisers, a
 * UI widget and the input system make of them. Loading a scene also runs one frame, so the probes
 * have subscribed before the first event. A pointer event is turned from a world point into screen
 * pixels by the camera, waits in the input queue and is handled when a frame runs. Results are
 * read from lists on the probes and the widget, which keep growing during a test, so later checks
 * count entries or clear the list first.
 */
#include <gtest/gtest.h>

#include "input_test_world.h"

namespace quillo::testing {
namespace {

using Phase = PointerEvent::Phase;

// One scripted pointer event. The number of frames decides how long the pointer stays as it is
// before the next step: 40 frames after a Down are too long for a tap, 2 are not.
struct Step {
    Phase phase;
    Vec2 world;
    int frames;  // frames run after the event
};

// The label becomes part of the gtest name, so it must be unique within the suite and use letters,
// digits or underscores only. An empty belt list means that the belt's recognisers must stay
// silent.
struct SequenceCase {
    const char* label;
    std::vector<Step> steps;
    std::vector<std::string> belt;  // what the belt's recognisers reported, in order
};

class GestureSequenceTest : public InputTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(GestureSequenceTest, RecognisersReportTheirStates) {
    load(kGestureScene);
    // In the "pan" case the move to 0.1 reports nothing. The move to 0.3 is 38.4 px from the
    // start, which fails the tap and begins the pan, and the one to 0.5 gives Changed. The Up at
    // the same 0.5 adds no further Changed.
    for (const Step& s : GetParam().steps) pointer(s.phase, s.world, s.frames);
    // All four recognisers write into one list, so this also fixes their order within a frame. It
    // follows the order of the components in the scene: tap, press, release, pan.
    EXPECT_EQ(probe("Belt").heard, GetParam().belt);
}

// 128 pixels per world unit: 0.1 unit is 12.8 px (below the 15 px pan start and 20 px tap limit).
INSTANTIATE_TEST_SUITE_P(
    Cases, GestureSequenceTest,
    ::testing::Values(
        SequenceCase{"tap",
                     {{Phase::Down, {0.5f, 0}, 2}, {Phase::Up, {0.5f, 0}, 1}},
                     {"PressGesture Recognized", "TapGesture Recognized", "ReleaseGesture Recognized", "PanGesture Failed"}},
        SequenceCase{"tapWithJitter",
                     {{Phase::Down, {0, 0}, 1}, {Phase::Move, {0.1f, 0}, 1}, {Phase::Up, {0.1f, 0}, 1}},
                     {"PressGesture Recognized", "TapGesture Recognized", "ReleaseGesture Recognized", "PanGesture Failed"}},
        SequenceCase{"heldTooLong",
                     {{Phase::Down, {0, 0}, 40}, {Phase::Up, {0, 0}, 1}},
                     {"PressGesture Recognized", "TapGesture Failed", "ReleaseGesture Recognized", "PanGesture Failed"}},
        SequenceCase{"pan",
                     {{Phase::Down, {0, 0}, 1}, {Phase::Move, {0.1f, 0}, 1}, {Phase::Move, {0.3f, 0}, 1},
                      {Phase::Move, {0.5f, 0}, 1}, {Phase::Up, {0.5f, 0}, 1}},
                     {"PressGesture Recognized", "TapGesture Failed", "PanGesture Began", "PanGesture Changed",
                      "ReleaseGesture Recognized", "PanGesture Recognized"}},
        SequenceCase{"downBesideTheBelt", {{Phase::Down, {0, -1}, 1}, {Phase::Up, {0, -1}, 1}}, {}},
        // Down beside it and dragged over it: pointers belong to where they came down.
        SequenceCase{"dragOnto", {{Phase::Down, {0, -1}, 1}, {Phase::Move, {0, 0}, 1}, {Phase::Up, {0, 0}, 1}}, {}},
        SequenceCase{"cancelled",
                     {{Phase::Down, {0, 0}, 1}, {Phase::Move, {0.5f, 0}, 1}, {Phase::Cancel, {0.5f, 0}, 1}},
                     {"PressGesture Recognized", "TapGesture Failed", "PanGesture Began", "ReleaseGesture Failed",
                      "PanGesture Cancelled"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The drag goes from the belt's centre to the end point in equal steps. Every case must travel
// more than the 15 px pan start, or no update would be recorded.
struct PanCase {
    const char* label;
    Vec2 to;  // world units from the belt's centre
    int moves;
};

class PanDeltaTest : public InputTest, public ::testing::WithParamInterface<PanCase> {};

// With "right", a step is 0.1 unit or 12.8 px, so the first move does not start the pan. That
// movement must not get lost: the first update has to include it for the sum to reach 1.
TEST_P(PanDeltaTest, PanDeltasAddUpToTheMovementInWorldUnits) {
    const PanCase& c = GetParam();
    load(kGestureScene);
    pointer(Phase::Down, {0, 0});
    // Each move goes to a point on the line from the centre, not by an offset: with 4 moves to 0.8
    // the points are 0.2, 0.4, 0.6 and 0.8. The last move lands on the end point, so the Up that
    // follows adds no movement.
    for (int i = 1; i <= c.moves; ++i) pointer(Phase::Move, c.to * (static_cast<float>(i) / static_cast<float>(c.moves)));
    pointer(Phase::Up, c.to);
    auto& p = probe("Belt");
    // Stops the test if the pan never began, because back() on an empty vector further down would
    // be undefined behaviour.
    ASSERT_FALSE(p.panWorld.empty());
    Vec3 sum;
    Vec2 screenSum;
    for (auto d : p.panWorld) sum = sum + d;
    for (auto d : p.panScreen) screenSum += d;
    EXPECT_NEAR(sum.x, c.to.x, 1e-3);
    EXPECT_NEAR(sum.y, c.to.y, 1e-3) << "world y is up, screen y is down";
    EXPECT_NEAR(screenSum.x, c.to.x * 128, 0.05f);
    // The sign flips for y: the "up" case moves 0.8 units up in the world, which is 102.4 px
    // towards smaller y on the screen.
    EXPECT_NEAR(screenSum.y, -c.to.y * 128, 0.05f);
    // After the start, each update carries one step's movement.
    Vec2 step = c.to / static_cast<float>(c.moves);
    EXPECT_NEAR(p.panWorld.back().x, step.x, 1e-3);
    EXPECT_NEAR(p.panWorld.back().y, step.y, 1e-3);
    EXPECT_EQ(obj("Belt").getComponent<PanGesture>()->worldDelta(), Vec3()) << "an ended pan has no movement";
}

INSTANTIATE_TEST_SUITE_P(Cases, PanDeltaTest,
                         ::testing::Values(PanCase{"right", {1, 0}, 10}, PanCase{"left", {-1.5f, 0}, 5},
                                           PanCase{"up", {0, 0.8f}, 4}, PanCase{"diagonal", {-0.6f, -0.6f}, 3}),
                         [](const auto& info) { return std::string(info.param.label); });

// The link sits at world (1, 3), its own offset plus that of the rope. Only the link has a
// collider, so the rope's press gesture can hear the touch only through its child. Each probe
// subscribes to the gestures on its own object alone, which is why the two lists differ.
TEST_F(InputTest, PressOnAChildReachesTheParentsRecognisers) {
    load(kGestureScene);
    pointer(Phase::Down, {1, 3});
    // Half a unit is 64 px, enough to begin the pan. The point lies outside the link's radius of
    // 0.3, yet the pan goes on, as the pointer came down on the link.
    pointer(Phase::Move, {1, 3.5f});
    pointer(Phase::Up, {1, 3.5f});
    EXPECT_EQ(probe("Rope").heard, (std::vector<std::string>{"PressGesture Recognized"}));
    EXPECT_EQ(probe("Rope/Link").heard, (std::vector<std::string>{"PanGesture Began", "PanGesture Recognized"}));
    EXPECT_TRUE(probe("Belt").heard.empty());
}

// A pointer is heard when the source of its own kind is on. The state of the other source makes no
// difference, so the cases mix both.
struct SourceCase {
    bool mouseOn, touchOn, fromMouse, heard;
};

class InputSourceTest : public InputTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(InputSourceTest, SwitchedOffSourceReachesNoRecogniser) {
    const SourceCase& c = GetParam();
    load(kGestureScene);
    obj("TouchInput").getComponent<MouseInput>()->setEnabled(c.mouseOn);
    obj("TouchInput").getComponent<TouchScreenInput>()->setEnabled(c.touchOn);
    // The finger gets a pointer id other than 0, while the last argument of pointer() marks the
    // event as mouse or touch.
    int id = c.fromMouse ? 0 : 3;
    pointer(Phase::Down, {0, 0}, 1, id, c.fromMouse);
    pointer(Phase::Move, {0.5f, 0}, 1, id, c.fromMouse);
    pointer(Phase::Up, {0.5f, 0}, 1, id, c.fromMouse);
    // After the drag comes a tap in place, so a switched-off source is tried with both kinds of
    // gesture.
    pointer(Phase::Down, {0, 0}, 1, id, c.fromMouse);
    pointer(Phase::Up, {0, 0}, 1, id, c.fromMouse);
    EXPECT_EQ(!probe("Belt").heard.empty(), c.heard);
    EXPECT_EQ(!probe("Belt").panWorld.empty(), c.heard);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputSourceTest,
                         ::testing::Values(SourceCase{true, true, true, true}, SourceCase{false, true, true, false},
                                           SourceCase{true, false, false, false}, SourceCase{false, true, false, true},
                                           SourceCase{false, false, true, false}),
                         [](const auto& info) {
                             auto& p = info.param;
                             return std::string(p.mouseOn ? "mouseOn" : "mouseOff") + (p.touchOn ? "TouchOn" : "TouchOff") +
                                    (p.fromMouse ? "ByMouse" : "ByTouch");
                         });

// The pan has begun and reported once when its source goes off. It must then end as Cancelled, not
// Recognized, and the later Up must not count as a release.
TEST_F(InputTest, SourceSwitchedOffMidPanCancelsIt) {
    load(kGestureScene);
    pointer(Phase::Down, {0, 0});
    pointer(Phase::Move, {0.5f, 0});
    obj("TouchInput").getComponent<MouseInput>()->setEnabled(false);
    pointer(Phase::Move, {1, 0});
    pointer(Phase::Up, {1, 0});
    auto& heard = probe("Belt").heard;
    EXPECT_EQ(heard.back(), "PanGesture Cancelled");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "ReleaseGesture Recognized"), 0);
    EXPECT_EQ(probe("Belt").panWorld.size(), 1u) << "no movement after the switch";
}

TEST_F(InputTest, SceneWithoutSourcesLetsPointersThrough) {
    std::string scene = kGestureScene;
    // Takes both sources out and leaves the object with an empty component list. The search text
    // must match the scene constant exactly: if it is not found, replace() throws
    // std::out_of_range, so the test cannot pass on an unchanged scene.
    scene.replace(scene.find(R"({"type": "MouseInput"}, {"type": "TouchScreenInput"})"),
                  std::string(R"({"type": "MouseInput"}, {"type": "TouchScreenInput"})").size(), "");
    load(scene);
    pointer(Phase::Down, {0, 0});
    pointer(Phase::Up, {0, 0});
    EXPECT_FALSE(probe("Belt").heard.empty());
}

TEST_F(InputTest, UiAreaStopsPointersAndWorldAreasWithoutListenersLetThemThrough) {
    load(R"({"objects": [
        {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5}]},
        {"name": "Belt", "components": [{"type": "BoxCollider2D", "size": [4, 1]}, {"type": "TapGesture"}, {"type": "GestureProbe"}]},
        {"name": "Zone", "position": [0, 0, -1], "components": [{"type": "BoxCollider2D", "size": [8, 8], "isTrigger": true}]},
        {"name": "Widget", "layer": "UI", "components": [{"type": "FakeWidget"}]}
    ]})");
    auto& widget = *obj("Widget").getComponent<FakeWidget>();
    Vec2 beltOnScreen = toScreen({0, 0});
    // The belt's centre is at pixel (360, 640), so the widget covers x from 310 to 360 and y from
    // 590 to 690. The tap at world x 0.5 lands at pixel 424, to the right of it.
    widget.rect = {beltOnScreen.x - 50, beltOnScreen.y - 50, 50, 100};  // covers the belt's left of centre
    // Right of the widget: the zone in front listens to nothing, so the belt gets the tap.
    pointer(Phase::Down, {0.5f, 0});
    pointer(Phase::Up, {0.5f, 0});
    EXPECT_EQ(probe("Belt").heard, (std::vector<std::string>{"TapGesture Recognized"}));
    EXPECT_EQ(input->hitAt(toScreen({0.5f, 0})), &obj("Belt"));
    // On the widget: the UI hears it, the belt behind does not, even with the sources off.
    probe("Belt").heard.clear();
    // All five events are handled in one frame, and the widget still gets its drags one by one.
    // They run from (335, 640) to (335, 610) and then to (460, 610), which gives (0, -30) and
    // (125, 0). The last point is outside the rectangle, hence "up outside".
    input->queue().push(PointerEvent{Phase::Down, 0, beltOnScreen - Vec2{25, 0}, true});
    input->queue().push(PointerEvent{Phase::Move, 0, beltOnScreen - Vec2{25, 5}, true});   // 5 px: no drag yet
    input->queue().push(PointerEvent{Phase::Move, 0, beltOnScreen - Vec2{25, 30}, true});  // drag starts
    input->queue().push(PointerEvent{Phase::Move, 0, beltOnScreen - Vec2{-100, 30}, true});
    input->queue().push(PointerEvent{Phase::Up, 0, beltOnScreen - Vec2{-100, 30}, true});
    w.run(1);
    EXPECT_TRUE(probe("Belt").heard.empty());
    EXPECT_EQ(widget.heard, (std::vector<std::string>{"down", "drag start", "up outside", "drag end"}));
    EXPECT_EQ(widget.drags, (std::vector<Vec2>{{0, -30}, {125, 0}})) << "the first drag carries all since down";
}

TEST_F(InputTest, EscapeWentDownOnlyInItsFrame) {
    load(kGestureScene);
    EXPECT_FALSE(input->escapeWentDown());
    input->queue().push(KeyEvent{Key::Escape, true});
    w.run(1);
    EXPECT_TRUE(input->escapeWentDown());
    w.run(1);
    EXPECT_FALSE(input->escapeWentDown()) << "still held, but it went down last frame";
    input->queue().push(KeyEvent{Key::Escape, true});  // a key repeat while held
    w.run(1);
    EXPECT_FALSE(input->escapeWentDown());
    // Released and pressed again within one frame. The key is held before and after that frame, so
    // comparing the held state between frames would miss this press; the events have to be taken
    // one after the other.
    input->queue().push(KeyEvent{Key::Escape, false});
    input->queue().push(KeyEvent{Key::Escape, true});
    w.run(1);
    EXPECT_TRUE(input->escapeWentDown());
}

TEST_F(InputTest, UnsubscribedOrDestroyedHandlersAreNotCalled) {
    load(kGestureScene);
    auto* tap = obj("Belt").getComponent<TapGesture>();
    int calls = 0;
    auto& helper = w.world->createObject("Helper");
    // The helper object is the owner of this subscription. The lambda refers to a local counter,
    // and destroying the owner must be enough to end the calls, without an unsubscribe.
    tap->stateChanged.subscribe(helper, [&](const GestureStateChange&) { ++calls; });
    pointer(Phase::Down, {0, 0});
    pointer(Phase::Up, {0, 0});
    EXPECT_EQ(calls, 2) << "Recognized, then back to Possible";
    w.world->destroy(helper);
    w.run(1);
    pointer(Phase::Down, {0, 0});
    pointer(Phase::Up, {0, 0});
    EXPECT_EQ(calls, 2);
    // Removes the probe from the tap's state changes only; it still hears the other three
    // recognisers.
    tap->stateChanged.unsubscribe(*obj("Belt").getComponent<GestureProbe>());
    pointer(Phase::Down, {0, 0});
    pointer(Phase::Up, {0, 0});
    // Three taps were made in all. The probe heard the first two, as the helper's end did not
    // touch its subscription, and missed the third.
    EXPECT_EQ(std::count(probe("Belt").heard.begin(), probe("Belt").heard.end(), "TapGesture Recognized"), 2);
}

}  // namespace
}  // namespace quillo::testing
