#include <gtest/gtest.h>

#include "core/callback_list.h"
#include "physics_test_world.h"

namespace quillo::testing {
namespace {

// A heavy horizontal link pinned at its left end: gravity swings it clockwise until a limit
// holds it. With a connected body turned by `baseRotation`, the limits count from that body.
struct LimitCase {
    const char* label;
    bool useLimits;
    bool connected;
    float baseRotation;
    float expectedJointAngle;  // after 3 s, when limited
    float expectedRotation;
};

std::string limitScene(const LimitCase& c) {
    std::string connected = c.connected ? R"(, "connectedBody": "Base", "connectedAnchor": [0, 0])"
                                        : R"(, "connectedAnchor": [-0.5, 0])";
    return R"({"objects": [
        {"name": "Base", "position": [-0.5, 0], "rotation": )" + std::to_string(c.baseRotation) + R"(,
         "components": [{"type": "RigidBody2D", "bodyType": "Static"}]},
        {"name": "Link", "components": [
            {"type": "RigidBody2D", "mass": 5},
            {"type": "BoxCollider2D", "size": [1, 0.2]},
            {"type": "HingeJoint2D", "anchor": [-0.5, 0], "useLimits": )" + std::string(c.useLimits ? "true" : "false") +
           R"(, "lowerAngle": -30, "upperAngle": 30)" + connected + R"(}]}
    ]})";
}

class HingeLimitTest : public PhysicsWorldTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(HingeLimitTest, LoadedLinkStaysInsideItsLimits) {
    const LimitCase& c = GetParam();
    load(limitScene(c));
    auto& joint = get<HingeJoint2D>("Link");
    float lowest = 0;
    for (int i = 0; i < 180; ++i) {
        w.run(1);
        lowest = std::min(lowest, joint.jointAngle());
    }
    if (c.useLimits) {
        EXPECT_NEAR(joint.jointAngle(), c.expectedJointAngle, 1.5f);
        EXPECT_NEAR(obj("Link").transform().rotation(), c.expectedRotation, 1.5f);
        EXPECT_GT(lowest, -30 - 1.5f) << "the limit gave way on the way down";
    } else {
        EXPECT_LT(lowest, -120) << "a free link swings far past where a limit would hold it";
    }
    // The pin holds: the left end stays where it was.
    Vec2 pin = obj("Link").transform().transformPoint({-0.5f, 0});
    EXPECT_NEAR(pin.x, -0.5f, 0.02f);
    EXPECT_NEAR(pin.y, 0.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HingeLimitTest,
    ::testing::Values(LimitCase{"world", true, false, 0, -30, -30}, LimitCase{"turnedBase", true, true, 20, -30, -10},
                      LimitCase{"noLimits", false, false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// A free wheel on a hinge to the world, with a motor as each case sets it.
struct MotorCase {
    const char* label;
    bool useMotor;
    float motorSpeed;
    float initialSpin;      // degrees per second
    float expectedRotation;  // after 1 s
};

class HingeMotorTest : public PhysicsWorldTest, public ::testing::WithParamInterface<MotorCase> {};

constexpr const char* kWheel = R"({"objects": [
    {"name": "Wheel", "position": [0, 2], "components": [
        {"type": "RigidBody2D", "angularDamping": 0},
        {"type": "CircleCollider2D", "radius": 0.5},
        {"type": "HingeJoint2D", "connectedAnchor": [0, 2], "maxMotorTorque": 10000}]}
]})";

TEST_P(HingeMotorTest, MotorDrivesOrHoldsTheWheel) {
    const MotorCase& c = GetParam();
    load(kWheel);
    auto& joint = get<HingeJoint2D>("Wheel");
    joint.setMotor(c.motorSpeed, 10000);
    joint.setUseMotor(c.useMotor);
    get<RigidBody2D>("Wheel").setAngularVelocity(c.initialSpin);
    seconds(1);
    EXPECT_NEAR(obj("Wheel").transform().rotation(), c.expectedRotation, 3) << c.label;
    EXPECT_NEAR(joint.jointAngle(), obj("Wheel").transform().rotation(), 0.01f);
    Vec3 p = obj("Wheel").transform().position();
    EXPECT_NEAR(p.x, 0, 0.01f);
    EXPECT_NEAR(p.y, 2, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HingeMotorTest,
                         ::testing::Values(MotorCase{"forward", true, 90, 0, 90},
                                           MotorCase{"backward", true, -45, 0, -45},
                                           MotorCase{"heldAtZero", true, 0, 180, 0},
                                           MotorCase{"offSpinsFreely", false, 90, 180, 180},
                                           MotorCase{"offStaysPut", false, 90, 0, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsWorldTest, MotorSwitchedOffAtRunTimeLetsTheWheelCoast) {
    load(kWheel);
    auto& joint = get<HingeJoint2D>("Wheel");
    joint.setMotor(90, 10000);
    joint.setUseMotor(true);
    seconds(1);
    EXPECT_NEAR(joint.jointSpeed(), 90, 1);
    joint.setUseMotor(false);
    seconds(1);
    // Coasting at the speed it had, no longer held to it: a push now changes its speed.
    EXPECT_NEAR(obj("Wheel").transform().rotation(), 180, 4);
    get<RigidBody2D>("Wheel").setAngularVelocity(-90);
    seconds(1);
    EXPECT_NEAR(obj("Wheel").transform().rotation(), 90, 4);
    // Switched on again through its scene operation, it drives once more.
    ASSERT_TRUE(invokeOperation(*w.world, joint, "SetUseMotor", Json::array({true})));
    seconds(1);
    EXPECT_NEAR(joint.jointSpeed(), 90, 1);
}

// A plank on a motor, driven hard against its limit and then turned the other way: it leaves
// the limit at once (the limit's stored push must not hold it there while the motor fights it).
TEST_F(PhysicsWorldTest, AMotorReversedAgainstItsLimitTurnsAwayAtOnce) {
    load(R"({"objects": [
        {"name": "Plank", "position": [0, 2], "components": [
            {"type": "RigidBody2D", "mass": 1},
            {"type": "BoxCollider2D", "size": [3, 0.24]},
            {"type": "HingeJoint2D", "connectedAnchor": [0, 2], "useLimits": true, "lowerAngle": -10, "upperAngle": 10,
             "useMotor": true}]}
    ]})");
    auto& joint = get<HingeJoint2D>("Plank");
    for (float push : {60.0f, -60.0f, 60.0f}) {
        SCOPED_TRACE(push);
        joint.setMotor(push, 10000);
        seconds(1);  // long against the limit, long enough to fall asleep there
        EXPECT_NEAR(joint.jointAngle(), push > 0 ? 10 : -10, 0.5f);
        joint.setMotor(-push / 2, 10000);
        seconds(0.2);
        EXPECT_NEAR(joint.jointSpeed(), -push / 2, 1) << "it turns away from the limit";
        EXPECT_NEAR(joint.jointAngle(), (push > 0 ? 10 : -10) - push / 10, 1);
    }
}

TEST_F(PhysicsWorldTest, JointToADestroyedBodyBreaksInsteadOfPinningToTheWorld) {
    load(R"({"objects": [
        {"name": "Base", "position": [0, 0], "components": [{"type": "RigidBody2D", "bodyType": "Static"}]},
        {"name": "Link", "position": [0, -1], "components": [
            {"type": "RigidBody2D"}, {"type": "BoxCollider2D", "size": [0.2, 1]},
            {"type": "HingeJoint2D", "anchor": [0, 0.5], "connectedBody": "Base", "connectedAnchor": [0, -0.5]}]}
    ]})");
    seconds(0.5);
    EXPECT_NEAR(obj("Link").transform().position().y, -1, 0.02f);
    EXPECT_TRUE(get<HingeJoint2D>("Link").hasJoint());
    w.world->destroy(obj("Base"));
    seconds(0.5);
    EXPECT_FALSE(get<HingeJoint2D>("Link").hasJoint());
    EXPECT_LT(obj("Link").transform().position().y, -1.5f) << "the link falls once its pin is gone";
}

}  // namespace
}  // namespace quillo::testing
