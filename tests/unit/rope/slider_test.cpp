/*
 * Checks a slider that takes two end pieces and two ropes along sideways. MoveRight, MoveLeft and
 * Stop set the slider's velocity and status and write the x part of both ropes' speeds, keeping y;
 * the frame update stops it when it moves outwards beyond a limit. Tests call these directly or
 * send pointer events through the camera and the input queue. SetUp runs one frame and only then
 * gives the ropes the speed (0.5, 3), so that a changed x and a kept y both show.
 */
#include <gtest/gtest.h>

#include "mechanisms/slider.h"
#include "platform/input/pointer.h"
#include "platform/render/camera.h"
#include "rope_world.h"

namespace quillo::testing {
namespace {

using Status = Slider::SliderStatus;

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.load(R"(
            {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]},
            {"name": "LeftRope", "components": [{"type": "Rope", "interactable": false}]},
            {"name": "RightRope", "components": [{"type": "Rope", "interactable": false}]},
            {"name": "Left", "position": [-1, 0], "components": [{"type": "RigidBody2D", "gravityScale": 0}]},
            {"name": "Right", "position": [1, 0], "components": [{"type": "RigidBody2D", "gravityScale": 0}]},
            {"name": "Slider", "components": [{"type": "RigidBody2D", "bodyType": "Kinematic"},
                {"type": "BoxCollider2D", "size": [2, 1]}, {"type": "PanGesture"}, {"type": "TapGesture"},
                {"type": "Slider", "LeftPart": "Left", "RightPart": "Right", "LeftRope": "LeftRope", "RightRope": "RightRope",
                 "MaxLeftXDisplacement": 1, "MaxRightXDisplacement": 1, "MovementSpeed": 2}]})");
        w.a.run(1);
        for (const char* r : {"LeftRope", "RightRope"}) w.get<Rope>(r).SetSpeed({0.5f, 3});
    }
    Slider& slider() { return w.get<Slider>("Slider"); }
    Vec2 velocity(const char* path) { return w.get<RigidBody2D>(path).velocity(); }
    Vec2 ropeSpeed(const char* path) { return w.get<Rope>(path).Speed(); }
    void place(float x) { w.obj("Slider").transform().setPosition(Vec3(x, 0, 0)); }
    void pointer(PointerEvent::Phase phase, Vec2 at) {
        // Tests give points in world units while the queue takes screen positions, so the camera
        // converts them. One frame per event lets the gestures see each phase on its own.
        Vec2 screen = Camera::showing(w.world(), 0)->worldToScreen(at, w.screen);
        w.input->queue().push(PointerEvent{phase, 0, screen, true});
        w.a.run(1);
    }

    RopeWorld w{"slider"};
};

TEST_F(SliderTest, PansOfMoreThanAHairMoveItThatWay) {
    struct Case {
        float dx;
        int direction;
    };
    // The change must exceed 0.05 in size, so 0.05 itself gives 0 either way and -0.051 gives -1.
    const Case cases[] = {{0.06f, 1}, {0.05f, 0}, {-0.05f, 0}, {-0.051f, -1}, {0, 0}, {3, 1}};
    for (const Case& c : cases) EXPECT_EQ(sliderPanDirection(c.dx), c.direction) << c.dx;
}

TEST_F(SliderTest, MovesAndStopsCarryTheRopesXButNeverTheirY) {
    slider().MoveRight();
    EXPECT_EQ(slider().Status, Status::MovingForward);
    EXPECT_EQ(velocity("Slider"), (Vec2{2, 0}));
    EXPECT_EQ(velocity("Left"), (Vec2{2, 0}));
    EXPECT_EQ(velocity("Right"), (Vec2{2, 0}));
    EXPECT_EQ(ropeSpeed("LeftRope"), (Vec2{2, 3}));
    EXPECT_EQ(ropeSpeed("RightRope"), (Vec2{2, 3}));
    slider().MoveLeft();
    EXPECT_EQ(slider().Status, Status::MovingBackward);
    EXPECT_EQ(velocity("Slider"), (Vec2{-2, 0}));
    EXPECT_EQ(velocity("Left"), (Vec2{2, 0})) << "the end pieces keep what MoveRight gave them";
    EXPECT_EQ(velocity("Right"), (Vec2{2, 0}));
    EXPECT_EQ(ropeSpeed("RightRope"), (Vec2{-2, 3}));
    slider().Stop();
    EXPECT_EQ(slider().Status, Status::Stationary);
    EXPECT_EQ(velocity("Slider"), (Vec2{0, 0}));
    EXPECT_EQ(velocity("Left"), (Vec2{2, 0}));
    EXPECT_EQ(ropeSpeed("LeftRope"), (Vec2{0, 3}));
    EXPECT_EQ(ropeSpeed("RightRope"), (Vec2{0, 3}));
}

TEST_F(SliderTest, LimitsStopItOnlyWhenMovingOutwardsBeyondThem) {
    // Before any input its speed reads 1: pushed beyond the right limit, it stops itself.
    place(1.5f);
    w.a.run(1);
    EXPECT_EQ(ropeSpeed("LeftRope"), (Vec2{0, 3}));
    EXPECT_EQ(ropeSpeed("RightRope"), (Vec2{0, 3}));
    // The speed is logged before it is cleared: the text shows the x of 0.5 from SetUp, while the
    // ropes already read 0.
    EXPECT_TRUE(w.a.logged("Slider 'Slider' at its right limit: left rope speed (0.5, 3)") == 1);

    // Beyond the right limit: every rightward move is undone on the next frame; leftward works.
    for (int i = 0; i < 2; ++i) {
        slider().MoveRight();
        // Placed after the move is given, so the frame finds it both beyond the limit and heading
        // outwards.
        place(1.5f);
        w.a.run(1);
        EXPECT_EQ(slider().Status, Status::Stationary);
        EXPECT_EQ(ropeSpeed("LeftRope").x, 0);
    }
    slider().MoveLeft();
    place(1.5f);
    w.a.run(1);
    EXPECT_EQ(slider().Status, Status::MovingBackward);
    // Exactly at the left limit is not beyond it.
    place(-1);
    slider().onFrame();  // no physics step in between: it stands exactly there
    EXPECT_EQ(slider().Status, Status::MovingBackward);
    // Still moving left from the MoveLeft above and now 0.01 past the limit of 1, so one frame
    // update is enough to stop it.
    place(-1.01f);
    slider().onFrame();
    EXPECT_EQ(slider().Status, Status::Stationary);
}

TEST_F(SliderTest, APanDrivesItAndATapStopsIt) {
    pointer(PointerEvent::Phase::Down, {0, 0});
    pointer(PointerEvent::Phase::Move, {0.5f, 0});
    EXPECT_EQ(slider().Status, Status::MovingForward);
    // Each move is measured from the one before: from 0.5 to 0.2 is -0.3, so it turns left
    // although the pointer is still right of where it went down.
    pointer(PointerEvent::Phase::Move, {0.2f, 0});
    EXPECT_EQ(slider().Status, Status::MovingBackward);
    pointer(PointerEvent::Phase::Up, {0.2f, 0});
    // Down and up at the same point make a tap. The box is 2 wide, so it still lies under the
    // pointer after the short travel.
    pointer(PointerEvent::Phase::Down, {0.1f, 0});
    pointer(PointerEvent::Phase::Up, {0.1f, 0});
    EXPECT_EQ(slider().Status, Status::Stationary);
}

}  // namespace
}  // namespace quillo::testing
