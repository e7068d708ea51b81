/*
 * Checks a stick with three positions that tilts its parent pivot, drives a belt, moves the camera
 * and drops boxes. Most tests call the stick's methods directly, while one sends pointer events
 * through the input system to cover the whole path from screen to stick. Results are read from the
 * objects the stick controls: the pivot's rotation, the belt's direction and sweep, the camera's
 * tween and the boxes in the world. The last test leaves all of these out and checks the log.
 */
#include <gtest/gtest.h>

#include "mechanism_world.h"
#include "mechanisms/auto_seer_controller.h"
#include "mechanisms/stick_controller.h"
#include "platform/render/camera.h"
#include "platform/ui/position_tween.h"

namespace quillo::testing {

using State = StickController::StickState;

// The pivot leans 5 degrees in the scene; the belt starts running forwards.
constexpr const char* kStickScene = R"({"objects": [
    {"name": "Camera", "position": [10, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 5, "cullingMask": ["Default"]},
        {"type": "PositionTween", "duration": 0.5, "worldSpace": true, "enabled": false}]},
    {"name": "Seer", "position": [0, -3], "components": [{"type": "AutoSeerController", "Status": "Forward"}]},
    {"name": "Pivot", "position": [10, 0], "rotation": 5, "children": [
        {"name": "Stick", "components": [
            {"type": "BoxCollider2D", "size": [1, 2]},
            {"type": "StickController", "SceneCamera": "Camera", "seerController": "Seer", "BoxTemplate": "Box",
             "minBoxesCount": 3, "maxBoxesCount": 3, "BoxXmin": 8, "BoxXmax": 12, "BoxYpos": 7}]}]}
]})";

// Gives the tests short access to the stick and the things it moves. The scene differs on purpose
// from every stick position: the pivot leans 5 degrees and the belt already runs.
class StickTest : public MechanismTest {
protected:
    // Kinematic here, so the Dynamic bodies found by the box test must have been switched after
    // being made.
    void SetUp() override {
        templates = {{"Box", R"({"name": "Box", "components": [{"type": "RigidBody2D", "bodyType": "Kinematic"},
                                                           {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})"}};
    }
    StickController& stick() { return get<StickController>("Pivot/Stick"); }
    AutoSeerController& seer() { return get<AutoSeerController>("Seer"); }
    float pivotRotation() { return obj("Pivot").transform().rotation(); }
    // States the full effect of a position. Right tilts the pivot to -15 and runs the belt with
    // Direction -1, Left gives 15 and 1, and Normal stands upright with the belt stopped.
    // Direction is not checked in Normal, as a stopped belt may keep its last one.
    void expectPosition(State s) {
        float tilt = s == State::Right ? -15.f : s == State::Left ? 15.f : 0.f;
        EXPECT_NEAR(pivotRotation(), tilt, 1e-4);
        EXPECT_EQ(seer().sweeping(), s != State::Normal);
        if (s != State::Normal) {
            EXPECT_EQ(seer().Direction, s == State::Right ? -1 : 1);
        }
    }
    int boxes() {
        int n = 0;
        for (auto* b : w.world->findAll<RigidBody2D>()) n += b->sceneObject().name() == "Box";
        return n;
    }
};

TEST_F(StickTest, DragsStepOnePositionAtATimeStrictlyBeyondTheStep) {
    load(kStickScene);
    struct Case {
        State start;
        std::vector<std::vector<float>> drags;  // each inner list is one drag's movements
        State end;
        float gathered;
    };
    // Movements add up until the sum is beyond 100 either way, then the stick moves one position
    // and the sum returns to 0. So 60 + 60 = 120 steps, while exactly 100 does not. At an end
    // position the sum goes on growing outwards: from Right, 300 - 400 = -100 is not enough to
    // return, but 300 - 401 = -101 is. One large movement of 250 still makes a single step, and
    // the excess is dropped.
    const Case cases[] = {
        {State::Normal, {{250}}, State::Right, 0},
        {State::Normal, {{100}}, State::Normal, 100},
        {State::Normal, {{-100.5f}}, State::Left, 0},
        {State::Normal, {{60, 60}}, State::Right, 0},
        {State::Right, {{300, -400}}, State::Right, -100},
        {State::Right, {{300, -401}}, State::Normal, 0},
        {State::Right, {{300}, {-101}}, State::Normal, 0},  // a new drag starts from 0
        {State::Left, {{101}}, State::Normal, 0},
        {State::Left, {{101, 101}}, State::Right, 0},
        {State::Left, {{-500}}, State::Left, -500},
        {State::Right, {{1000}}, State::Right, 1000},
    };
    for (const Case& c : cases) {
        stick().SetState(c.start);
        for (auto& drag : c.drags) {
            // Clears the sum left by the previous drag or case. Without it the 300 of the two-drag
            // case would swallow the -101 that follows.
            stick().OnDragStart();
            // The vertical 37 is there to show that only the horizontal part counts.
            for (float dx : drag) stick().OnDrag({dx, 37});
        }
        EXPECT_EQ(stick().State(), c.end) << "case ending " << int(c.end) << " gathered " << c.gathered;
        EXPECT_FLOAT_EQ(stick().gatheredPixels(), c.gathered);
        expectPosition(c.end);
    }
}

TEST_F(StickTest, StartsInNormalWithoutApplyingItAndReappliesAWrittenState) {
    load(kStickScene);
    EXPECT_EQ(stick().State(), State::Normal);
    EXPECT_NEAR(pivotRotation(), 5, 1e-4) << "the pivot keeps its scene rotation";
    EXPECT_TRUE(seer().sweeping()) << "the belt keeps its own start state";
    stick().SetState(State::Right);
    // The pivot and the belt are changed behind the stick's back while its state is still Right.
    // Setting Right again must repair both, so SetState may not return early when the value is
    // unchanged.
    obj("Pivot").transform().setRotation(33);
    seer().Stop();
    seer().Direction = 1;
    stick().SetState(State::Right);
    expectPosition(State::Right);
    // The pivot, the belt's sweep and its direction all stay as Right left them.
    stick().SetState(static_cast<State>(7));  // an unknown value moves nothing
    expectPosition(State::Right);
}

TEST_F(StickTest, APointerDraggedOverTheStickStepsIt) {
    load(kStickScene);
    auto* camera = Camera::showing(*w.world, 0);
    ASSERT_NE(camera, nullptr);
    // The stick stands at world x 10 below its pivot, and the press has to land on its collider.
    // The camera supplies the matching screen point, so the test does not depend on the screen's
    // size.
    Vec2 at = camera->worldToScreen({10, 0}, screen);
    input->queue().push(PointerEvent{PointerEvent::Phase::Down, 0, at, true});
    w.run(1);
    // Each movement is 30 px and gets a frame of its own. No single one is beyond the step of 100,
    // so the stick only moves if the drag is gathered across frames.
    for (int i = 1; i <= 6; ++i) {
        input->queue().push(PointerEvent{PointerEvent::Phase::Move, 0, {at.x + 30.f * i, at.y}, true});
        w.run(1);
    }
    input->queue().push(PointerEvent{PointerEvent::Phase::Up, 0, {at.x + 180, at.y}, true});
    w.run(1);
    expectPosition(State::Right);  // 180 px gathered, more than one step of 100
}

TEST_F(StickTest, CameraMovesPlayTheTweenBetweenTheirTwoPositions) {
    load(kStickScene);
    struct Case {
        void (StickController::*move)();
        Vec2 from, to;
    };
    // Every move starts where the one before ended, except that the start is also set by the move
    // itself. The four together lead the camera right, back, left and back again.
    const Case cases[] = {
        {&StickController::ShakeMiddleToRight, {10, 0}, {11, 0}},
        {&StickController::ShakeRightToMiddle, {11, 0}, {10, 0}},
        {&StickController::ShakeMiddleToLeft, {10, 0}, {9, 0}},
        {&StickController::ShakeLeftToMiddle, {9, 0}, {10, 0}},
    };
    auto& tween = get<PositionTween>("Camera");
    for (const Case& c : cases) {
        (stick().*c.move)();
        EXPECT_TRUE(tween.enabled());
        EXPECT_FLOAT_EQ(tween.factor(), 0);
        EXPECT_NEAR(obj("Camera").transform().position().x, c.from.x, 1e-4) << "rewound to its start";
        // The scene puts the camera at z -10, so the 0 comes from the positions the move gives to
        // the tween.
        EXPECT_EQ(obj("Camera").transform().position().z, 0);
        // A little longer than the tween's duration of 0.5 s, so that it has reached its end and
        // switched itself off.
        seconds(0.6);
        EXPECT_NEAR(obj("Camera").transform().position().x, c.to.x, 1e-4);
        EXPECT_FALSE(tween.enabled()) << "a one-shot tween switches off at its end";
    }
}

TEST_F(StickTest, TheBoxRoutineDropsFallingBoxesAtRandomPlaces) {
    load(kStickScene);
    stick().DropBoxes();
    EXPECT_EQ(boxes(), 1) << "the first box comes at once";
    // Boxes follow each other about 0.5 s apart. At 0.45 s there is still one, at 0.55 s there are
    // two, and at 2.05 s all three have come, with time enough for a fourth to show if the count
    // were wrong.
    seconds(0.45);
    EXPECT_EQ(boxes(), 1);
    seconds(0.1);
    EXPECT_EQ(boxes(), 2);
    seconds(1.5);
    EXPECT_EQ(boxes(), 3) << "min = max gives that count";
    for (auto* b : w.world->findAll<RigidBody2D>()) {
        if (b->sceneObject().name() != "Box") continue;
        EXPECT_EQ(b->bodyType(), BodyType2D::Dynamic);
        EXPECT_LT(b->sceneObject().transform().position().y, 7) << "it fell";
        float x = b->sceneObject().transform().position().x;
        // The limits are the BoxXmin and BoxXmax of the scene. The boxes fall straight down, so x
        // still tells where each was dropped.
        EXPECT_GE(x, 8);
        EXPECT_LE(x, 12);
        EXPECT_EQ(b->sceneObject().transform().position().z, 2);
    }
}

TEST_F(StickTest, MissingCameraTweenPivotBeltOrTemplateAreReportedOnce) {
    // Replaces the template from SetUp. This works because load() writes the templates only when
    // it is called.
    templates = {{"Plain", R"({"name": "Plain"})"}};
    load(R"({"objects": [
        {"name": "Lonely", "components": [{"type": "StickController", "BoxTemplate": "Plain"}]}]})");
    auto& s = get<StickController>("Lonely");
    // Every round meets the same four gaps, so the single log lines below show that each report is
    // made once. Within a round the stick goes to Right and the drag of -500 takes it one step
    // back to Normal, which returns the sum to 0 for the next round.
    for (int i = 0; i < 3; ++i) {
        s.ShakeMiddleToLeft();
        s.DropBoxes();
        s.SetState(State::Right);
        s.OnDrag({-500, 0});
        w.run(1);
    }
    EXPECT_EQ(logCount("missing a pivot"), 1);
    EXPECT_EQ(logCount("missing a velocity belt"), 1);
    EXPECT_EQ(logCount("missing a PositionTween on SceneCamera"), 1);
    EXPECT_EQ(logCount("missing a RigidBody2D on the box template 'Plain'"), 1);
    EXPECT_EQ(w.log.entries().size(), 4u);
    EXPECT_EQ(s.State(), State::Normal) << "the stick still steps";
    EXPECT_EQ(w.world->find("Plain"), nullptr) << "the bodiless box was taken away";
}

}  // namespace quillo::testing
