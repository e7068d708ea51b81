/*
 * Tests a belt made of motorised wheels. Values flow one way: the controller turns taps, pans and
 * its StartState into calls on ConveyorBelt, the belt writes direction times speed and its torque
 * into its parts, and the parts set the motors of their hinge joints. The animators get their
 * speed and Direction parameter from the belt too. Stopping the belt brakes its wheels, while
 * stopping a separate Motor lets its wheel turn freely, and the tests pin down both.
 */
#include <gtest/gtest.h>

#include "mechanism_world.h"
#include "mechanisms/conveyor_belt.h"
#include "mechanisms/conveyor_belt_controller.h"
#include "mechanisms/motor.h"

namespace quillo::testing {
namespace {

std::string wheel(const char* name, float x) {
    // The motor values 33 and 44 match neither the belt's nor the parts', so a wheel that was not
    // written to shows up. The connected anchor repeats the wheel's own x, which pins it where it
    // stands.
    std::string p = std::to_string(x);
    return std::string(R"({"name": ")") + name + R"(", "position": [)" + p + R"(, 0], "components": [
        {"type": "RigidBody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2},
        {"type": "HingeJoint2D", "connectedAnchor": [)" + p + R"(, 0], "useMotor": true, "motorSpeed": 33, "maxMotorTorque": 44}]})";
}

// Two parts of two wheels, two animators; `startState` and the part's own values come first.
std::string beltScene(const char* startState) {
    // The belt's 120 and 900 compete with PartA's own 55 and 7, while PartB gives none; equal
    // results on all four wheels show that the belt wins.
    return std::string(R"({"objects": [
    {"name": "Belt", "components": [
        {"type": "BoxCollider2D", "size": [4, 1], "isTrigger": true},
        {"type": "TapGesture"}, {"type": "PanGesture"},
        {"type": "ConveyorBelt", "RotationSpeed": 120, "MaxTorque": 900, "AnimationSpeed": 1.5,
         "Parts": ["Belt/PartA", "Belt/PartB"], "animators": ["Belt/Anim1", "Belt/Anim2"]},
        {"type": "ConveyorBeltController", "StartState": ")") + startState + R"("}],
     "children": [
        {"name": "PartA", "components": [{"type": "ConveyorBeltPart", "RotationSpeed": 55, "MaxTorque": 7,
                                          "joints": ["Belt/PartA/W1", "Belt/PartA/W2"]}],
         "children": [)" + wheel("W1", -1.5) + "," + wheel("W2", -0.5) + R"(]},
        {"name": "PartB", "components": [{"type": "ConveyorBeltPart", "joints": ["Belt/PartB/W3", "Belt/PartB/W4"]}],
         "children": [)" + wheel("W3", 0.5) + "," + wheel("W4", 1.5) + R"(]},
        {"name": "Anim1", "components": [{"type": "Animator"}]},
        {"name": "Anim2", "components": [{"type": "Animator"}]}]}
]})";
}

// Has to match the joints in beltScene: a wheel added there but not here goes unchecked.
const char* kWheels[] = {"Belt/PartA/W1", "Belt/PartA/W2", "Belt/PartB/W3", "Belt/PartB/W4"};
const char* kAnimators[] = {"Belt/Anim1", "Belt/Anim2"};

class ConveyorBeltTest : public MechanismTest {
protected:
    ConveyorBelt& belt() { return get<ConveyorBelt>("Belt"); }
    // Every joint has the belt's direction × speed at the belt's torque.
    void expectWheels(float direction) {
        for (auto* path : kWheels) {
            auto& j = get<HingeJoint2D>(path);
            // For direction 0 this asks for speed 0 at torque 900 with the motor on, which acts as
            // a brake.
            EXPECT_FLOAT_EQ(j.motorSpeed(), direction * 120) << path;
            EXPECT_FLOAT_EQ(j.maxMotorTorque(), 900) << path;
            EXPECT_TRUE(j.useMotor()) << path;
        }
    }
};

TEST_F(ConveyorBeltTest, PansRunTheBeltOnlyBeyondTheThreshold) {
    load(beltScene("Steady"));
    struct Case {
        float startDirection;
        float dx;
        float expected;
    };
    // Only a pan of strictly more than 0.2 either way counts. From 1, a pan of -0.2 leaves the
    // belt running and -0.25 turns it straight to -1; a short pan does not stop it.
    const Case cases[] = {
        {0, 0.2f, 0},  {0, 0.2001f, 1},  {0, -0.2f, 0},   {0, -0.2001f, -1}, {0, 0, 0},
        {1, -0.2f, 1}, {1, -0.25f, -1}, {-1, 0.25f, 1}, {1, 0.5f, 1},      {-1, 0.2f, -1},
    };
    auto& belts = get<PanGesture>("Belt");
    for (const Case& c : cases) {
        // Set through the belt itself, so the starting state does not depend on the gesture under
        // test.
        if (c.startDirection > 0) belt().MoveForward();
        else if (c.startDirection < 0) belt().MoveBackward();
        else belt().Stop();
        pan(belts, c.dx);
        EXPECT_EQ(belt().direction(), c.expected) << "from " << c.startDirection << " pan " << c.dx;
        expectWheels(c.expected);
    }
}

TEST_F(ConveyorBeltTest, RunningDrivesEveryAnimatorAndARecognizedTapStopsIt) {
    load(beltScene("Forward"));
    expectWheels(1);
    for (auto* path : kAnimators) {
        auto& a = get<Animator>(path);
        EXPECT_FALSE(a.frozen());
        EXPECT_FLOAT_EQ(a.speed, 1.5f);
        EXPECT_FLOAT_EQ(a.GetFloat("Direction"), 1);
    }
    auto& tap = get<TapGesture>("Belt");
    // Tried while the belt runs, so a state that wrongly stopped it would show as direction 0.
    for (GestureState ignored : {GestureState::Possible, GestureState::Failed, GestureState::Began}) {
        changeState(tap, ignored);
        EXPECT_EQ(belt().direction(), 1);
    }
    changeState(tap, GestureState::Recognized);
    EXPECT_EQ(belt().direction(), 0);
    expectWheels(0);  // held at full torque, not left free
    for (auto* path : kAnimators) {
        auto& a = get<Animator>(path);
        EXPECT_TRUE(a.frozen());
        EXPECT_FLOAT_EQ(a.GetFloat("Direction"), 1) << "stopping leaves the parameter";
    }
    belt().MoveBackward();
    expectWheels(-1);
    for (auto* path : kAnimators) EXPECT_FLOAT_EQ(get<Animator>(path).GetFloat("Direction"), -1);
}

TEST_F(ConveyorBeltTest, StartStatesAndTheirFirstEffects) {
    struct Case {
        const char* startState;
        float direction;
        bool frozen;
        float parameter;  // 7 = never set since the scene loaded
    };
    const Case cases[] = {{"Steady", 0, true, 7}, {"Forward", 1, false, 1}, {"Backward", -1, false, -1}};
    for (const Case& c : cases) {
        MechanismTest::TearDown();
        w.log.clear();
        load(beltScene(c.startState), false);
        // Planted before the first frame. In the Steady row the 7 survives, because stopping
        // freezes the animators without writing the parameter.
        for (auto* path : kAnimators) get<Animator>(path).SetFloat("Direction", 7);
        w.run(1);
        EXPECT_EQ(belt().direction(), c.direction) << c.startState;
        // The Steady row is a real write too: the wheels go from 33 to 0 × 120 = 0.
        expectWheels(c.direction);
        for (auto* path : kAnimators) {
            EXPECT_EQ(get<Animator>(path).frozen(), c.frozen) << c.startState;
            EXPECT_FLOAT_EQ(get<Animator>(path).GetFloat("Direction"), c.parameter) << c.startState;
        }
    }
}

TEST_F(ConveyorBeltTest, TheBeltOverwritesItsPartsOwnValues) {
    load(beltScene("Steady"));
    auto& a = get<ConveyorBeltPart>("Belt/PartA");
    EXPECT_FLOAT_EQ(a.RotationSpeed, 0);  // the start's Stop already wrote it
    EXPECT_FLOAT_EQ(a.MaxTorque, 900);
    // Set on the part, 55 reaches PartA's wheels alone, and lasts only until the next belt call
    // writes -1 × 120 = -120 over it.
    a.RotationSpeed = 55;
    a.UpdateMotorsSpeed();  // a part alone applies its own values
    EXPECT_FLOAT_EQ(get<HingeJoint2D>("Belt/PartA/W1").motorSpeed(), 55);
    EXPECT_FLOAT_EQ(get<HingeJoint2D>("Belt/PartB/W3").motorSpeed(), 0);
    belt().MoveBackward();
    EXPECT_FLOAT_EQ(a.RotationSpeed, -120);
    EXPECT_FLOAT_EQ(get<ConveyorBeltPart>("Belt/PartB").RotationSpeed, -120);
}

TEST_F(ConveyorBeltTest, AStoppedBeltHoldsItsWheelsAReleasedMotorLetsItsWheelSpin) {
    std::string scene = beltScene("Steady");
    // The last ]} in the text closes the object list, so Free goes in as one more root object
    // beside Belt.
    scene.insert(scene.rfind("]}"), R"(, {"name": "Free", "position": [0, 5], "components": [
        {"type": "RigidBody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2},
        {"type": "HingeJoint2D", "connectedAnchor": [0, 5], "useMotor": true}, {"type": "Motor"}]})");
    load(scene);
    auto& held = get<RigidBody2D>("Belt/PartA/W1");
    auto& free = get<RigidBody2D>("Free");
    get<Motor>("Free").Rotate(90);
    seconds(0.2);
    EXPECT_NEAR(free.angularVelocity(), 90, 1);
    get<Motor>("Free").Stop();
    EXPECT_FALSE(get<HingeJoint2D>("Free").useMotor());
    EXPECT_FLOAT_EQ(get<HingeJoint2D>("Free").motorSpeed(), 90) << "keeps its last settings";
    // Both wheels get the same spin. The belt's motor still aims for 0 with torque 900 and brings
    // its wheel to rest within 0.2 s; the free one has its motor off and keeps most of its 400.
    held.setAngularVelocity(400);
    free.setAngularVelocity(400);
    seconds(0.2);
    EXPECT_NEAR(held.angularVelocity(), 0, 1);
    EXPECT_GT(free.angularVelocity(), 300);
    // Rotate alone has to undo Stop: it switches the motor back on and sets both speed and torque.
    get<Motor>("Free").Rotate(-45);
    EXPECT_TRUE(get<HingeJoint2D>("Free").useMotor());
    EXPECT_FLOAT_EQ(get<HingeJoint2D>("Free").motorSpeed(), -45);
    EXPECT_FLOAT_EQ(get<HingeJoint2D>("Free").maxMotorTorque(), Motor::kTorque);
    seconds(0.3);
    EXPECT_NEAR(free.angularVelocity(), -45, 1);
}

TEST_F(ConveyorBeltTest, MissingPiecesAreReportedOnceAndLeaveTheBehaviourIdle) {
    load(R"({"objects": [
        {"name": "NoBelt", "components": [{"type": "TapGesture"}, {"type": "PanGesture"}, {"type": "ConveyorBeltController"}]},
        {"name": "NoGestures", "components": [{"type": "ConveyorBelt"}, {"type": "ConveyorBeltController", "StartState": "Forward"}]},
        {"name": "NoPan", "components": [{"type": "ConveyorBelt"}, {"type": "TapGesture"}, {"type": "ConveyorBeltController"}]},
        {"name": "NoJoint", "components": [{"type": "Motor"}]},
        {"name": "EmptyBelt", "components": [{"type": "ConveyorBelt"}, {"type": "TapGesture"}, {"type": "PanGesture"},
                                              {"type": "ConveyorBeltController"}]}
    ]})");
    // Five frames, so a report repeated in each frame would push the counts past 1.
    w.run(5);
    struct Case {
        const char* path;
        const char* what;
    };
    // Each faulty object gets one message, which names both gestures when both are missing. The
    // NoPan text does not occur in the NoGestures message, where a TapGesture comes right after
    // the word missing, so each still counts 1.
    const Case cases[] = {{"'NoBelt'", "missing a ConveyorBelt on its object"},
                          {"'NoGestures'", "missing a TapGesture, a PanGesture on its object"},
                          {"'NoPan'", "missing a PanGesture on its object"},
                          {"'NoJoint'", "Motor on 'NoJoint': missing a HingeJoint2D"}};
    for (const Case& c : cases) {
        EXPECT_EQ(logCount(c.path), 1) << c.path;
        EXPECT_EQ(logCount(c.what), 1) << c.what;
    }
    EXPECT_EQ(logCount("EmptyBelt"), 0) << "a belt without parts only animates";
    EXPECT_TRUE(get<ConveyorBeltController>("NoBelt").idle());
    EXPECT_FALSE(get<ConveyorBeltController>("EmptyBelt").idle());
    EXPECT_EQ(get<ConveyorBelt>("NoGestures").direction(), 0) << "an idle controller applies no start state";
    // Without a joint both calls must do nothing and log nothing; the total of 4 entries at the
    // end covers them as well.
    get<Motor>("NoJoint").Rotate(10);
    get<Motor>("NoJoint").Stop();
    // 1 is beyond the 0.2 threshold, and a belt without parts still takes on a direction.
    pan(get<PanGesture>("EmptyBelt"), 1);
    EXPECT_EQ(get<ConveyorBelt>("EmptyBelt").direction(), 1);
    EXPECT_EQ(w.log.entries().size(), 4u);
}

}  // namespace
}  // namespace quillo::testing
