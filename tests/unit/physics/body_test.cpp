/*
 * Tests how bodies and colliders described in scene JSON behave in the physics world. Scenes are
 * loaded, time is advanced by frames or seconds, and the results are read from the transforms, the
 * bodies, overlap queries and the log. Transform and body are kept in step both ways: simulated
 * motion is written to the transform, and a transform set by code moves the body. Bad values are
 * met at two stages, either refusing the scene at loading or, when only building the shape shows
 * the problem, leaving a logged message and a collider without fixtures.
 */
#include <gtest/gtest.h>

#include "core/json.h"
#include "core/property_ref.h"
#include "physics_test_world.h"

namespace quillo::testing {
namespace {

// The ground's centre is at -0.5 and it is 1 high, so its top lies at y = 0. It has no RigidBody2D
// and stays put. The box starts above it, and the kinematic circle is far enough to the side not
// to meet the box.
constexpr const char* kFalling = R"({"objects": [
    {"name": "Ground", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
    {"name": "Box", "position": [0, 3], "components": [{"type": "RigidBody2D"}, {"type": "BoxCollider2D"}]},
    {"name": "Slide", "position": [5, 5], "components": [
        {"type": "RigidBody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D"}]}
]})";

TEST_F(PhysicsWorldTest, KinematicBodyMovesExactlyByItsVelocity) {
    load(kFalling);
    struct Case {
        Vec2 velocity;
        double seconds;
    };
    for (Case c : {Case{{1.5f, -0.5f}, 1.0}, Case{{-3, 2}, 0.5}, Case{{0, 0}, 1.0}}) {
        auto& slide = get<RigidBody2D>("Slide");
        // The previous case has moved the body, so each one starts again from (5, 5).
        obj("Slide").transform().setPosition({5, 5});
        slide.setVelocity(c.velocity);
        seconds(c.seconds);
        Vec3 p = obj("Slide").transform().position();
        // For the first case: 5 + 1.5 * 1 = 6.5 across and 5 - 0.5 * 1 = 4.5 up.
        EXPECT_NEAR(p.x, 5 + c.velocity.x * c.seconds, 1e-4) << "gravity and steps leave a kinematic body alone";
        EXPECT_NEAR(p.y, 5 + c.velocity.y * c.seconds, 1e-4);
        EXPECT_EQ(slide.velocity(), c.velocity);
    }
}

TEST_F(PhysicsWorldTest, DynamicBodyFallsAndComesToRestOnTheGround) {
    load(kFalling);
    seconds(0.5);
    EXPECT_LT(get<RigidBody2D>("Box").velocity().y, -3) << "falling under gravity";
    seconds(2.5);
    // The box rests with its centre half its height above the ground's top at 0.
    EXPECT_NEAR(obj("Box").transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(get<RigidBody2D>("Box").velocity().y, 0, 0.05f);
}

TEST_F(PhysicsWorldTest, TimeScaleZeroStopsStepping) {
    load(kFalling);
    // Long enough to give the box some speed while it is still in the air; a resting box would
    // look stopped at any time scale.
    seconds(0.3);
    auto& box = get<RigidBody2D>("Box");
    Vec3 before = obj("Box").transform().position();
    // A copy, to be compared with the live value after the pause.
    Vec2 v = box.velocity();
    w.world->setTimeScale(0);
    seconds(2);
    // Compared exactly, since not a single step may run.
    EXPECT_EQ(obj("Box").transform().position(), before);
    EXPECT_EQ(box.velocity(), v);
    w.world->setTimeScale(1);
    seconds(0.1);
    // The fall goes on from the held position once time runs again.
    EXPECT_LT(obj("Box").transform().position().y, before.y);
}

TEST_F(PhysicsWorldTest, MovingTheTransformMovesTheBodyAndDeactivationStopsIt) {
    load(kFalling);
    seconds(3);
    // Code puts the resting box somewhere else: the body goes there and falls from there.
    obj("Box").transform().setPosition({8, 4});
    // Position and rotation are both set before the next step, which has to take over the two
    // together.
    obj("Box").transform().setRotation(45);
    // Kept short, so that the box has hardly fallen and the new place can still be recognised.
    seconds(0.05);
    EXPECT_NEAR(get<RigidBody2D>("Box").position().x, 8, 1e-3);
    EXPECT_GT(obj("Box").transform().position().y, 3.9f);
    // The query finds the collider at the new place, so the shape has moved and not just the
    // transform.
    EXPECT_EQ(physics->overlapPoint({8, 3.9f}), obj("Box").getComponent<Collider2D>());
    // Switched off, the body neither falls nor is found.
    Vec3 held = obj("Box").transform().position();
    obj("Box").setActive(false);
    seconds(1);
    EXPECT_EQ(obj("Box").transform().position(), held);
    // The transform still stands at this point, but the inactive body has left the simulation, so
    // nothing is found.
    EXPECT_EQ(physics->overlapPoint(held.xy()), nullptr);
    obj("Box").setActive(true);
    seconds(0.5);
    // Switched on again, the box falls from where it was held.
    EXPECT_LT(obj("Box").transform().position().y, held.y - 0.5f);
}

// The parent is turned by 90 degrees, so the child's local (1, 0) points up and its world position
// is (10, 0) + (0, 1) = (10, 1).
TEST_F(PhysicsWorldTest, ChildBodyFollowsItsParentAndWritesItsWorldPose) {
    load(R"({"objects": [
        {"name": "Holder", "position": [10, 0], "rotation": 90, "children": [
            {"name": "Ball", "position": [1, 0], "components": [
                {"type": "RigidBody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.25}]}]}
    ]})");
    auto& ball = get<RigidBody2D>("Holder/Ball");
    EXPECT_NEAR(ball.position().x, 10, 1e-4);
    EXPECT_NEAR(ball.position().y, 1, 1e-4);
    ball.setVelocity({2, 0});
    seconds(1);
    // Velocity is in world axes: one second at 2 moves the ball from x = 10 to 12. Along the
    // parent's turned axis it would have gone up instead.
    EXPECT_NEAR(obj("Holder/Ball").transform().position().x, 12, 1e-3);
    EXPECT_NEAR(obj("Holder/Ball").transform().position().y, 1, 1e-3);
    obj("Holder").transform().setPosition({0, 0});
    seconds(0.05);
    // The ball was at (12, 1); moving the parent by -10 puts it at x = 2, and 0.05 s at speed 2
    // adds 0.1.
    EXPECT_NEAR(ball.position().x, 2.1f, 0.1f) << "moving the parent carried the body along (still drifting +x)";
}

TEST_F(PhysicsWorldTest, MassComesFromTheBodyUnlessAutoMassIsOn) {
    load(R"({"objects": [
        {"name": "Set", "components": [{"type": "RigidBody2D", "mass": 3, "gravityScale": 0},
                                       {"type": "BoxCollider2D", "size": [2, 2], "density": 5}]},
        {"name": "Auto", "position": [5, 0], "components": [
            {"type": "RigidBody2D", "useAutoMass": true, "gravityScale": 0},
            {"type": "BoxCollider2D", "size": [2, 2], "density": 5}]}
    ]})");
    // Brings the bodies into being without advancing time, so that body() can be read straight
    // away.
    physics->sync();
    // The shape alone would weigh 2 * 2 * 5 = 20, but the mass set on the body wins.
    EXPECT_NEAR(get<RigidBody2D>("Set").body()->GetMass(), 3, 1e-4);
    // Here the same shape decides: area 4 times density 5.
    EXPECT_NEAR(get<RigidBody2D>("Auto").body()->GetMass(), 20, 1e-3);
    // An impulse of 6 gives the 3 kg body 2 units per second.
    get<RigidBody2D>("Set").addImpulse({6, 0});
    EXPECT_NEAR(get<RigidBody2D>("Set").velocity().x, 2, 1e-4);
}

TEST_F(PhysicsWorldTest, DumpShowsTheVelocityOfBodies) {
    load(kFalling);
    get<RigidBody2D>("Slide").setVelocity({1, 2});
    w.run(1);
    // What each object adds to its dump entry, as the sim dump asks every component.
    auto entryOf = [&](const char* path) {
        Json entry = Json::object();
        for (auto& c : obj(path).components()) c->addToDump(entry);
        return entry;
    };
    EXPECT_EQ(entryOf("Slide")["velocity"], Json::array({1.0f, 2.0f}));
    EXPECT_FALSE(entryOf("Ground").contains("velocity")) << "no body, no velocity";
    // The registered fields beside it, as every reader of fields sees them.
    PropertyRef bodyType{Ref<Component>(&get<RigidBody2D>("Slide")), "bodyType"};
    // The body type is read as its name, not as a number.
    EXPECT_EQ(bodyType.read(w.registry), "Kinematic");
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The message is the part of the log text to look for.
struct BadShape {
    const char* label;
    const char* component;
    const char* message;
};

// PhysicsWorldTest already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class BadShapeTest : public PhysicsWorldTest, public ::testing::WithParamInterface<BadShape> {};

// These shapes pass the checks at loading and fail only when the fixtures are built.
TEST_P(BadShapeTest, IsReportedOnceAndBuildsNothing) {
    const BadShape& c = GetParam();
    load(std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}");
    // Several frames, because a collider that tried again on each one would log its message three
    // times.
    w.run(3);
    EXPECT_EQ(logCount(c.message), 1) << c.label;
    EXPECT_EQ(logCount("on 'Thing'"), 1);
    // The component itself stays on the object, only without fixtures.
    EXPECT_TRUE(obj("Thing").getComponent<Collider2D>()->fixtures().empty());
    EXPECT_EQ(physics->overlapPoint({0, 0}), nullptr);
}

// The thin box has a positive size and so gets past loading, unlike a size of 0. The bow tie's
// edge from (2, 0) to (0, 1) crosses the one from (0, 0) to (2, 2) near (0.67, 0.67).
INSTANTIATE_TEST_SUITE_P(
    Cases, BadShapeTest,
    ::testing::Values(
        BadShape{"thinBox", R"({"type": "BoxCollider2D", "size": [1, 0.001]})", "the box is too small"},
        BadShape{"tinyCircle", R"({"type": "CircleCollider2D", "radius": 0.001})", "radius is too small"},
        BadShape{"collinear", R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [2, 0]]})", "no area"},
        BadShape{"bowTie", R"({"type": "PolygonCollider2D", "points": [[0, 0], [2, 2], [2, 0], [0, 1]]})",
                 "crosses itself"},
        BadShape{"coincidingEdge", R"({"type": "EdgeCollider2D", "points": [[0, 0], [0, 0]]})", "all coincide"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsWorldTest, ValuesNoShapeOrBodyCanHaveRefuseTheScene) {
    // What Box2D would stop the game on, or no shape can be made of, is a content fault
    // naming the object and the field; the scene is not loaded.
    struct Case {
        const char* components;
        const char* field;
    };
    // A negative mass is refused even with useAutoMass on, where it would not be used, and a hinge
    // may not name its own object as the connected body.
    const Case cases[] = {
        {R"({"type": "BoxCollider2D", "size": [1, 0]})", "BoxCollider2D.size"},
        {R"({"type": "BoxCollider2D", "size": [-2, 1]})", "BoxCollider2D.size"},
        {R"({"type": "CircleCollider2D", "radius": 0})", "CircleCollider2D.radius"},
        {R"({"type": "CircleCollider2D", "radius": 3e38})", "CircleCollider2D.radius"},
        {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0]]})", "PolygonCollider2D.points"},
        {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1e30, 0], [0, 1]]})", "PolygonCollider2D.points"},
        {R"({"type": "EdgeCollider2D", "points": [[0, 0]]})", "EdgeCollider2D.points"},
        {R"({"type": "BoxCollider2D", "density": -1})", "BoxCollider2D.density"},
        {R"({"type": "BoxCollider2D", "friction": -0.5})", "BoxCollider2D.friction"},
        {R"({"type": "BoxCollider2D", "offset": [1e9, 0]})", "BoxCollider2D.offset"},
        {R"({"type": "RigidBody2D", "mass": 0})", "RigidBody2D.mass"},
        {R"({"type": "RigidBody2D", "mass": -1, "useAutoMass": true})", "RigidBody2D.mass"},
        {R"({"type": "RigidBody2D", "linearDamping": -1})", "RigidBody2D.linearDamping"},
        {R"({"type": "RigidBody2D", "bodyType": 3})", "RigidBody2D.bodyType"},
        {R"({"type": "RigidBody2D"}, {"type": "HingeJoint2D", "connectedBody": "Thing"})", "HingeJoint2D.connectedBody"},
        {R"({"type": "RigidBody2D"}, {"type": "HingeJoint2D", "maxMotorTorque": -1})", "HingeJoint2D.maxMotorTorque"},
    };
    files.buildList(R"(["Main"])");
    files.write("project.json", R"({"layers": ["Default"]})");
    // The world is set up by hand and kept for all cases, since each load here is meant to fail.
    w.open();
    physics = &w.world->addSystem<PhysicsWorld>(*w.world);
    for (const Case& c : cases) {
        // The same scene file is rewritten for each case and then loaded anew.
        files.scene("Main", std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.components + "]}]}");
        std::vector<ContentFault> faults;
        EXPECT_FALSE(w.world->loadSceneNow("Main", &faults)) << c.components;
        ASSERT_FALSE(faults.empty()) << c.components;
        // Only the first fault is compared; others may follow it.
        EXPECT_EQ(faults[0].objectPath, "Thing") << c.components;
        EXPECT_EQ(faults[0].field, c.field) << c.components << ": " << faults[0].text();
    }
    // Far beyond any level, through the parents: each offset alone is within bounds.
    files.scene("Main", R"({"objects": [{"name": "Far", "position": [900000, 0], "scale": [100, 100], "children": [
        {"name": "Thing", "position": [900000, 0], "components": [{"type": "RigidBody2D"}]}]}]})");
    std::vector<ContentFault> faults;
    // The parent's scale multiplies the child's offset: 900000 + 100 * 900000 = 90900000.
    EXPECT_FALSE(w.world->loadSceneNow("Main", &faults));
    ASSERT_FALSE(faults.empty());
    // The fault names the child, whose world position is out of bounds, and not the parent.
    EXPECT_EQ(faults[0].objectPath, "Far/Thing");
    EXPECT_EQ(faults[0].field, "position");
}

TEST_F(PhysicsWorldTest, ConcavePolygonAndEdgeChainHoldBodies) {
    // A U-shaped cup (concave, split into convex parts) and a two-sided ramp line.
    load(R"({"objects": [
        {"name": "Cup", "components": [{"type": "PolygonCollider2D", "points":
            [[-2, 0], [2, 0], [2, 2], [1.5, 2], [1.5, 0.5], [-1.5, 0.5], [-1.5, 2], [-2, 2]]}]},
        {"name": "Ball", "position": [0, 3], "components": [{"type": "RigidBody2D"}, {"type": "CircleCollider2D", "radius": 0.3}]},
        {"name": "Line", "position": [10, 0], "components": [{"type": "EdgeCollider2D", "points": [[-3, 0], [0, -0.5], [3, 0]]}]},
        {"name": "Drop", "position": [10, 2], "components": [{"type": "RigidBody2D"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}
    ]})");
    physics->sync();
    // Box2D polygons are convex, so a concave outline needs more than one fixture.
    EXPECT_GT(obj("Cup").getComponent<Collider2D>()->fixtures().size(), 1u);
    // The point lies between the inner walls at -1.5 and 1.5 and above the floor at 0.5. A convex
    // hull around the cup would cover it.
    EXPECT_EQ(physics->overlapPoint({0, 1}), nullptr) << "inside the cup's hollow is empty";
    EXPECT_NE(physics->overlapPoint({1.75f, 1.5f}), nullptr) << "the cup's wall";
    seconds(3);
    // Floor at 0.5 plus the ball's radius of 0.3.
    EXPECT_NEAR(obj("Ball").transform().position().y, 0.8f, 0.05f) << "rests on the cup's floor";
    EXPECT_NEAR(obj("Ball").transform().position().x, 0, 0.3f);
    // The line's lowest point is at -0.5, so a box centre below -0.6 would mean that it fell
    // through.
    EXPECT_GT(obj("Drop").transform().position().y, -0.6f) << "the line holds the box";
}

}  // namespace
}  // namespace quillo::testing
