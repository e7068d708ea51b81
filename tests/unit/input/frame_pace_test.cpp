// Pans on devices that report motion at any rate, read at any frame rate: one update per
// frame with the frame's movement, thresholds that hold for a 60 fps frame, slow swipes that
// count; touch targets a finger can hit.
#include <gtest/gtest.h>

#include "input_test_world.h"
#include "platform/input/pan_reading.h"

namespace quillo::testing {
namespace {

using Phase = PointerEvent::Phase;

// 128 pixels per world unit in the input test world.
class FramePaceTest : public InputTest {
protected:
    void frame(std::initializer_list<Vec2> moves, double fps, int id = 0, bool mouse = true) {
        for (Vec2 m : moves) input->queue().push(PointerEvent{Phase::Move, id, toScreen(m), mouse});
        w.run(1, 1.0 / fps);
    }
    void down(Vec2 at, double fps, int id = 0, bool mouse = true) {
        input->queue().push(PointerEvent{Phase::Down, id, toScreen(at), mouse});
        w.run(1, 1.0 / fps);
    }
    void up(Vec2 at, double fps, int id = 0, bool mouse = true) {
        input->queue().push(PointerEvent{Phase::Up, id, toScreen(at), mouse});
        w.run(1, 1.0 / fps);
    }
    PanGesture& beltPan() { return *obj("Belt").getComponent<PanGesture>(); }
};

TEST_F(FramePaceTest, APanReportsOnceAFrameWithTheWholeFramesMovementAndItsTime) {
    load(kGestureScene);
    std::vector<float> seconds;
    beltPan().panned.subscribe(probe("Belt"), [&](const PanEvent& e) { seconds.push_back(e.seconds); });
    down({0, 0}, 120);
    w.run(2, 1.0 / 120);  // held still for two frames before it moves
    frame({{0.05f, 0}, {0.1f, 0}, {0.15f, 0}, {0.2f, 0}}, 120);  // four reports in one frame: Began
    frame({{0.25f, 0}, {0.3f, 0}, {0.35f, 0}, {0.4f, 0}}, 120);  // Changed
    frame({}, 120);                                              // no movement, no update
    frame({{0.5f, 0}}, 120);
    up({0.5f, 0}, 120);
    auto& p = probe("Belt");
    EXPECT_EQ(p.heard, (std::vector<std::string>{"PressGesture Recognized", "TapGesture Failed", "PanGesture Began",
                                                 "PanGesture Changed", "PanGesture Changed", "ReleaseGesture Recognized",
                                                 "PanGesture Recognized"}));
    ASSERT_EQ(p.panWorld.size(), 3u);
    EXPECT_NEAR(p.panWorld[0].x, 0.2f, 1e-4);
    EXPECT_NEAR(p.panWorld[1].x, 0.2f, 1e-4);
    EXPECT_NEAR(p.panWorld[2].x, 0.1f, 1e-4);
    ASSERT_EQ(seconds.size(), 3u);
    EXPECT_FLOAT_EQ(seconds[0], 3.0f / 120) << "Began covers the frames since the touch came down";
    EXPECT_FLOAT_EQ(seconds[1], 1.0f / 120);
    EXPECT_FLOAT_EQ(seconds[2], 1.0f / 120);
}

TEST_F(FramePaceTest, TheLastFramesMovementComesBeforeTheEnd) {
    load(kGestureScene);
    down({0, 0}, 60);
    frame({{0.3f, 0}}, 60);
    input->queue().push(PointerEvent{Phase::Move, 0, toScreen({0.4f, 0}), true});
    input->queue().push(PointerEvent{Phase::Up, 0, toScreen({0.6f, 0}), true});
    w.run(1);
    auto& p = probe("Belt");
    ASSERT_EQ(p.panWorld.size(), 2u);
    EXPECT_NEAR(p.panWorld[1].x, 0.3f, 1e-4) << "the move and the lift-off of one frame make one update";
    EXPECT_EQ(p.heard.back(), "PanGesture Recognized");
}

struct PaceCase {
    double fps;
    float perFrame;  // world units in x each frame
    int frames;
    int command;     // the belt's (threshold 0.2): +1, -1 or none
};

class PaceTest : public FramePaceTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(PaceTest, ThresholdsHoldForA60FpsFrameAndASlowSwipeCountsAfterThreeOfThem) {
    const PaceCase& c = GetParam();
    load(kGestureScene);
    PanReading reading(0.2f);
    int last = 0;
    beltPan().panned.subscribe(probe("Belt"), [&](const PanEvent& e) {
        if (int asked = reading.command(e, sidewaysCommand)) last = asked;
    });
    down({0, 0}, c.fps);
    for (int f = 1; f <= c.frames; ++f) frame({{c.perFrame * static_cast<float>(f), 0}}, c.fps);
    EXPECT_EQ(last, c.command);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaceTest,
                         ::testing::Values(
                             // The same movement a frame is half the speed at 30 fps.
                             PaceCase{60, 0.25f, 2, 1}, PaceCase{30, 0.25f, 2, 0}, PaceCase{30, -0.45f, 1, -1},
                             // At 120 fps a frame's 0.11 is 0.22 over a 60 fps frame.
                             PaceCase{120, 0.11f, 2, 1}, PaceCase{60, 0.11f, 2, 0},
                             // Slow: 0.5 so far is not enough; beyond 0.6 in one direction is.
                             PaceCase{60, 0.1f, 5, 0}, PaceCase{60, 0.1f, 7, 1}, PaceCase{120, -0.05f, 14, -1},
                             PaceCase{60, 0.15f, 8, 1}));

TEST(PanReadingTest, AtSixtyFramesASecondTheEdgesHoldExactly) {
    // The pace scaling leaves a 60 fps frame's movement exactly as it is.
    for (float v : {0.2f, 0.05f, -0.2f, 0.0501f})
        EXPECT_EQ(perReferenceFrame(Vec3(v, 0, 0), 1.0f / 60.0f).x, v);
    EXPECT_FLOAT_EQ(perReferenceFrame(Vec3(0.3f, 0, 0), 1.0f / 30.0f).x, 0.15f);
    EXPECT_FLOAT_EQ(perReferenceFrame(Vec3(0.1f, 0, 0), 1.0f / 120.0f).x, 0.2f);
    EXPECT_EQ(sidewaysCommand(Vec3(0.2f, 0, 0), 0.2f), 0);
    EXPECT_EQ(sidewaysCommand(Vec3(-0.05f, 0, 0), 0.05f), 0);
    EXPECT_EQ(sidewaysCommand(Vec3(0.2001f, 0, 0), 0.2f), 1);
}

// A camera, the touch sources, two thin links side by side and a wide belt.
constexpr const char* kTargetScene = R"({"objects": [
    {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5, "cullingMask": ["Default"]}]},
    {"name": "TouchInput", "components": [{"type": "MouseInput"}, {"type": "TouchScreenInput"}]},
    {"name": "A", "position": [0, 0], "components": [
        {"type": "BoxCollider2D", "size": [0.26, 0.44]}, {"type": "PanGesture"}, {"type": "GestureProbe"}]},
    {"name": "B", "position": [0.5, 0], "components": [
        {"type": "BoxCollider2D", "size": [0.26, 0.44]}, {"type": "PanGesture"}, {"type": "GestureProbe"}]},
    {"name": "Wide", "position": [0, -3], "components": [
        {"type": "BoxCollider2D", "size": [3, 1]}, {"type": "PanGesture"}, {"type": "GestureProbe"}]}
]})";

TEST_F(FramePaceTest, NarrowAreasReachAFingerBesideThemAndTheNearestPictureWins) {
    load(kTargetScene);
    // 1280 pixels high: a finger is 96 px, 0.75 units; a 0.26-unit link reaches 0.245 beside it.
    struct Case {
        Vec2 at;
        const char* hits;  // nullptr: nothing
    };
    const Case cases[] = {
        {{0, 0}, "A"},          {{-0.3f, 0}, "A"},   // 0.17 beside A's edge
        {{-0.4f, 0}, nullptr},  {{0.2f, 0}, "A"},    // 0.07 from A, 0.17 from B
        {{0.3f, 0}, "B"},       {{0, 0.4f}, "A"},    // above its top edge
        {{0, -2.4f}, nullptr},  // 0.1 beyond a belt wider than a finger: no reach
        {{1.4f, -3}, "Wide"},
    };
    for (const Case& c : cases) {
        SceneObject* hit = input->hitAt(toScreen(c.at));
        if (!c.hits) EXPECT_EQ(hit, nullptr) << c.at.x << ", " << c.at.y;
        else EXPECT_EQ(hit ? hit->name() : "nothing", c.hits) << c.at.x << ", " << c.at.y;
    }
}

}  // namespace
}  // namespace quillo::testing
