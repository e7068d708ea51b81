/*
 * Checks a belt that carries the bodies in its trigger zone, through its gestures, operations and
 * start states. The signs are easy to get wrong: Forward is Direction -1 and carries toward +x,
 * Backward is +1 and carries toward -x, so a carried body's x velocity is -Direction times Speed.
 * sweeping() tells whether the belt runs; Status and Direction are kept apart from it and need not
 * agree. Gestures take effect at once, while changes to the carried list are checked after a frame
 * has run.
 */
#include <gtest/gtest.h>

#include "mechanism_world.h"
#include "mechanisms/auto_seer_controller.h"

namespace quillo::testing {
namespace {

using Status = AutoSeerController::AutoSeerStartState;

// A belt whose trigger zone spans x -2..2, y 0..1; a crate inside it with two colliders, a
// ball inside, a body resting beyond the zone, and a bodiless post inside.
std::string seerScene(const char* status, float speed = 1) {
    // Gravity is off for the bodies, so it cannot disturb the velocities the tests compare. Anim2
    // sits two levels down and Off is inactive, which shows how the belt gathers its animators.
    return std::string(R"({"objects": [
    {"name": "Seer", "components": [
        {"type": "BoxCollider2D", "size": [4, 1], "offset": [0, 0.5], "isTrigger": true},
        {"type": "TapGesture"}, {"type": "PanGesture"}, {"type": "PressGesture"},
        {"type": "AutoSeerController", "Speed": )") + std::to_string(speed) + R"(, "Status": ")" + status + R"("}],
     "children": [
        {"name": "Anim1", "components": [{"type": "Animator"}]},
        {"name": "Off", "active": false, "components": [{"type": "Animator"}]},
        {"name": "Deep", "children": [{"name": "Anim2", "components": [{"type": "Animator"}]}]}]},
    {"name": "Crate", "position": [-1, 0.5], "components": [{"type": "RigidBody2D", "gravityScale": 0},
        {"type": "BoxCollider2D", "size": [0.4, 0.4]}, {"type": "CircleCollider2D", "radius": 0.2, "offset": [0.1, 0]}]},
    {"name": "Ball", "position": [1, 0.5], "components": [{"type": "RigidBody2D", "gravityScale": 0},
        {"type": "CircleCollider2D", "radius": 0.2}]},
    {"name": "Outside", "position": [4, 0.5], "components": [{"type": "RigidBody2D", "gravityScale": 0},
        {"type": "CircleCollider2D", "radius": 0.2}]},
    {"name": "Post", "position": [0, 0.5], "components": [{"type": "BoxCollider2D", "size": [0.2, 0.2]}]}
]})";
}

class AutoSeerTest : public MechanismTest {
protected:
    AutoSeerController& seer() { return get<AutoSeerController>("Seer"); }
    int listed(const char* path) {
        int n = 0;
        // An entry can be empty, so b is tested before it is followed. Each match adds 1, so a
        // body with two colliders counts twice.
        for (auto& b : seer().carried()) n += b && &b->sceneObject() == &obj(path);
        return n;
    }
};

TEST_F(AutoSeerTest, GesturesRunAndStopTheBeltBeyondStrictThresholds) {
    load(seerScene("Steady"));
    struct Case {
        const char* before;  // "stop", "forward", "backward"
        const char* gesture;  // "pan", "tap", "press"
        float dx;
        bool sweep;
        float direction;
        Status status;
    };
    // The threshold is 0.05 and strict: 0.05 does nothing, 0.0501 starts the belt. A pan reverses
    // a running belt without a stop between, and a tap or press leaves Direction as it was, -1
    // after forward.
    const Case cases[] = {
        {"stop", "pan", 0.05f, false, 1, Status::Steady},
        {"stop", "pan", 0.0501f, true, -1, Status::Forward},
        {"stop", "pan", -0.05f, false, 1, Status::Steady},
        {"stop", "pan", -0.0501f, true, 1, Status::Backward},
        {"forward", "pan", -0.06f, true, 1, Status::Backward},
        {"backward", "pan", 0.06f, true, -1, Status::Forward},
        {"forward", "tap", 0, false, -1, Status::Steady},
        {"backward", "press", 0, false, 1, Status::Steady},
    };
    for (const Case& c : cases) {
        std::string before = c.before;
        if (before == "forward") seer().MoveForward();
        else if (before == "backward") seer().MoveBackward();
        else {
            // Stop keeps Direction, so it is set by hand; otherwise the third row would start from
            // the -1 that the second row left.
            seer().Direction = 1;
            seer().Stop();
        }
        std::string g = c.gesture;
        if (g == "pan") pan(get<PanGesture>("Seer"), c.dx);
        else if (g == "tap") changeState(get<TapGesture>("Seer"), GestureState::Recognized);
        else changeState(get<PressGesture>("Seer"), GestureState::Recognized);
        EXPECT_EQ(seer().sweeping(), c.sweep) << c.before << " " << c.gesture << " " << c.dx;
        EXPECT_EQ(seer().Direction, c.direction) << c.before << " " << c.gesture << " " << c.dx;
        EXPECT_EQ(seer().Status, c.status) << c.before << " " << c.gesture << " " << c.dx;
    }
    // The last row left the belt stopped, so these states must not start it; the Failed tap after
    // MoveForward must not stop it.
    changeState(get<TapGesture>("Seer"), GestureState::Failed);
    changeState(get<PressGesture>("Seer"), GestureState::Possible);
    seer().MoveForward();
    changeState(get<TapGesture>("Seer"), GestureState::Failed);
    EXPECT_TRUE(seer().sweeping()) << "only recognized gestures stop it";
}

TEST_F(AutoSeerTest, OperationsFollowTheRunStates) {
    load(seerScene("Steady"));
    seer().MoveForward();
    seer().Stop();
    seer().ToggleSweepState();
    EXPECT_TRUE(seer().sweeping());
    EXPECT_EQ(seer().Direction, -1) << "resumes the direction it had";
    // Toggling starts the belt without writing Status, which still reads Steady from the Stop. Do
    // not take Steady as a sign that the belt stands still.
    EXPECT_EQ(seer().Status, Status::Steady);
    seer().ToggleSweepState();
    EXPECT_FALSE(seer().sweeping());
    // The argument is the reverse of the result: false runs the belt, true stops it.
    seer().UpdateSweepStateReversed(false);
    EXPECT_TRUE(seer().sweeping());
    seer().UpdateSweepStateReversed(true);
    EXPECT_FALSE(seer().sweeping());
    seer().Move();
    EXPECT_TRUE(seer().sweeping());
    EXPECT_EQ(seer().Status, Status::Steady) << "Move leaves Status";
}

TEST_F(AutoSeerTest, StartStatesAnimatorsAndTheirSpeed) {
    struct Case {
        const char* status;
        bool sweep;
        float direction;
        float parameter;  // 7: never set since load
    };
    const Case cases[] = {{"Steady", false, 1, 7}, {"Forward", true, -1, -1}, {"Backward", true, 1, 1}};
    for (const Case& c : cases) {
        // Each row needs a fresh scene. This also runs before the first load, so TearDown has to
        // cope with nothing being loaded.
        MechanismTest::TearDown();
        load(seerScene(c.status, 2), false);
        // 7 is planted before the first frame, so finding it afterwards means the start left the
        // parameter alone, as in the Steady row.
        for (auto* a : {"Seer/Anim1", "Seer/Deep/Anim2", "Seer/Off"}) get<Animator>(a).SetFloat("Direction", 7);
        w.run(1);
        EXPECT_EQ(seer().sweeping(), c.sweep) << c.status;
        EXPECT_EQ(seer().Direction, c.direction) << c.status;
        EXPECT_FLOAT_EQ(seer().animationSpeed(), 2.76f);
        ASSERT_EQ(seer().belts().size(), 2u) << "the inactive child's animator is left out";
        for (auto* a : {"Seer/Anim1", "Seer/Deep/Anim2"}) {
            EXPECT_FLOAT_EQ(get<Animator>(a).GetFloat("Direction"), c.parameter) << c.status << " " << a;
            EXPECT_EQ(get<Animator>(a).frozen(), !c.sweep) << c.status << " " << a;
            if (c.sweep) {
                EXPECT_FLOAT_EQ(get<Animator>(a).speed, 2.76f);
            }
        }
    }
    // The last row left the belt running at Speed 2. The playback speed was worked out then, and
    // Move does not renew it.
    seer().Speed = 5;
    seer().Move();
    EXPECT_FLOAT_EQ(get<Animator>("Seer/Anim1").speed, 2.76f) << "later speed changes leave the playback speed";
}

TEST_F(AutoSeerTest, CarriesBodiesInItsZoneKeepingTheirVerticalVelocity) {
    load(seerScene("Steady", 2));
    w.run(2);  // a physics step finds what is inside
    EXPECT_EQ(listed("Crate"), 2) << "one entry per collider";
    EXPECT_EQ(listed("Ball"), 1);
    EXPECT_EQ(listed("Outside"), 0);
    EXPECT_EQ(seer().carried().size(), 3u) << "the bodiless post is not listed";

    get<RigidBody2D>("Outside").setVelocity({0.5f, 0});
    get<RigidBody2D>("Ball").setVelocity({5, -3});
    w.run(1);
    EXPECT_FLOAT_EQ(get<RigidBody2D>("Ball").velocity().x, 5) << "a stopped belt carries nothing";
    seer().MoveBackward();  // Direction +1: toward -x
    get<RigidBody2D>("Ball").setVelocity({5, -3});
    w.run(1);
    // The belt replaces the x velocity and does not add to it: 5 becomes -(1 × 2) = -2, while y
    // keeps its -3.
    Vec2 v = get<RigidBody2D>("Ball").velocity();
    EXPECT_FLOAT_EQ(v.x, -2);
    EXPECT_FLOAT_EQ(v.y, -3);
    EXPECT_FLOAT_EQ(get<RigidBody2D>("Outside").velocity().x, 0.5f);
    EXPECT_FLOAT_EQ(get<RigidBody2D>("Crate").velocity().x, -2);
}

TEST_F(AutoSeerTest, ATwoColliderBodyStaysCarriedUntilItsLastColliderLeaves) {
    load(seerScene("Forward", 1));
    auto colliders = obj("Crate").getComponents<Collider2D>();
    ASSERT_EQ(colliders.size(), 2u);
    // Disabling one collider takes out one entry after the next frame; the other entry keeps the
    // crate carried, so its x velocity still goes from 0 to 1 below.
    colliders[0]->setEnabled(false);
    w.run(1);
    EXPECT_EQ(listed("Crate"), 1);
    get<RigidBody2D>("Crate").setVelocity({0, 0.25f});
    w.run(1);
    EXPECT_FLOAT_EQ(get<RigidBody2D>("Crate").velocity().x, 1) << "Forward carries toward +x";
    colliders[1]->setEnabled(false);
    w.run(1);
    EXPECT_EQ(listed("Crate"), 0);
    // With the crate's entries gone the ball's is the last one, so the list must be empty once the
    // ball is destroyed.
    w.world->destroyImmediate(obj("Ball"));
    w.run(1);
    EXPECT_TRUE(seer().carried().empty()) << "a destroyed body is dropped";
}

}  // namespace
}  // namespace quillo::testing
