/*
 * Runs small scenes and compares what their ContactProbe behaviours recorded with the expected
 * notifications. Triggers are tested with a body drifting through a zone, solid contacts with a
 * box dropped on a slab. The scene text chooses how a probe reacts to an enter, so one scene
 * builder also covers handlers that destroy objects or disable colliders during delivery. Probes
 * are read after the simulated time has run, and the expected counts depend on the speeds and
 * positions in the scenes.
 */
#include <gtest/gtest.h>

#include "physics_test_world.h"

namespace quillo::testing {
namespace {

// A mover with two colliders (a concave polygon of several fixtures and a circle) drifts
// through a trigger zone from left to right.
std::string zoneScene(const char* zoneOnEnter) {
    // zoneOnEnter is pasted in as text, so it must be one of the names registered for OnEnter. The
    // zone covers x from -1 to 1, and gravityScale 0 keeps the mover on a horizontal line.
    return std::string(R"({"objects": [
        {"name": "Zone", "components": [
            {"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true},
            {"type": "ContactProbe", "onEnter": ")") + zoneOnEnter + R"("}]},
        {"name": "Mover", "position": [-3, 0], "components": [
            {"type": "RigidBody2D", "gravityScale": 0},
            {"type": "PolygonCollider2D", "points": [[0, 0], [0.6, 0], [0.6, 0.2], [0.2, 0.2], [0.2, 0.6], [0, 0.6]]},
            {"type": "CircleCollider2D", "radius": 0.2, "offset": [0.3, -0.4]},
            {"type": "ContactProbe"}]}
    ]})";
}

TEST_F(PhysicsWorldTest, TriggerEnterAndLeaveArriveOncePerColliderPair) {
    load(zoneScene("Nothing"));
    physics->sync();
    // Box2D polygons are convex, so this L shape needs several fixtures. With just one, the
    // once-per-pair counts below would not show that fixture contacts are merged per collider.
    ASSERT_GT(obj("Mover").getComponent<PolygonCollider2D>()->fixtures().size(), 1u);
    get<RigidBody2D>("Mover").setVelocity({2, 0});
    seconds(1.5);
    auto& zone = get<ContactProbe>("Zone");
    auto& mover = get<ContactProbe>("Mover");
    // The geometry fixes the order. At 2 units per second from x = -3, the polygon's right edge
    // (0.6 ahead) meets the zone after about 0.7 s and the circle's (0.3 + 0.2 = 0.5 ahead) after
    // about 0.75 s. At 1.5 s the mover is at x = 0, still inside, so no exit is listed yet.
    EXPECT_EQ(zone.heard, (std::vector<std::string>{"trigger enter Mover/PolygonCollider2D",
                                                    "trigger enter Mover/CircleCollider2D"}));
    EXPECT_EQ(mover.count("trigger enter Zone/BoxCollider2D"), 2) << "one per pair: polygon-zone and circle-zone";
    seconds(2.5);
    EXPECT_EQ(zone.count("trigger enter"), 2);
    EXPECT_EQ(zone.count("trigger exit Mover/PolygonCollider2D"), 1);
    EXPECT_EQ(zone.count("trigger exit Mover/CircleCollider2D"), 1);
    EXPECT_EQ(mover.count("trigger exit"), 2);
    // The count goes by prefix, so this rules out both "contact enter" and "contact exit".
    EXPECT_EQ(zone.count("contact"), 0) << "a trigger zone is not a contact";
    // 4 s have run in total: -3 + 2 * 4 = 5.
    EXPECT_NEAR(obj("Mover").transform().position().x, 5, 0.01f) << "a trigger does not stop bodies";
}

// The counts are what the zone's probe hears. A surviving mover must hear the same number of
// exits.
struct HandlerCase {
    const char* onEnter;
    int zoneEnters;
    int zoneExits;
    bool moverAlive;
};

class TriggerHandlerTest : public PhysicsWorldTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(TriggerHandlerTest, HandlersMayDestroyObjectsOrSwitchCollidersOff) {
    const HandlerCase& c = GetParam();
    load(zoneScene(c.onEnter));
    get<RigidBody2D>("Mover").setVelocity({2, 0});
    // An undisturbed mover would end at x = 5, well past the zone, so an exit that is not counted
    // is absent and not merely late.
    seconds(4);
    auto& zone = get<ContactProbe>("Zone");
    EXPECT_EQ(zone.count("trigger enter"), c.zoneEnters) << c.onEnter;
    EXPECT_EQ(zone.count("trigger exit"), c.zoneExits) << c.onEnter;
    EXPECT_EQ(w.world->find("Mover") != nullptr, c.moverAlive);
    if (c.moverAlive) {
        EXPECT_EQ(get<ContactProbe>("Mover").count("trigger exit"), c.zoneExits);
    }
}

// One enter is expected in each case because the reaction runs on the polygon's arrival, about
// 0.05 s before the circle would get there. The onEnter text also becomes the test name, so it
// must stay unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Cases, TriggerHandlerTest,
                         ::testing::Values(
                             // Gone at the end of the frame: no more notifications about it.
                             HandlerCase{"DestroyOther", 1, 0, false},
                             // Gone at once, in the middle of the delivery.
                             HandlerCase{"DestroyOtherNow", 1, 0, false},
                             // The zone switches itself off: both pairs end, each heard once.
                             HandlerCase{"SwitchOwnColliderOff", 1, 1, true}),
                         [](const auto& info) { return std::string(info.param.onEnter); });

TEST_F(PhysicsWorldTest, ContactEnterAndLeaveReachBothObjects) {
    load(R"({"objects": [
        {"name": "Ground", "position": [0, -0.5], "components": [
            {"type": "BoxCollider2D", "size": [20, 1]}, {"type": "ContactProbe"}]},
        {"name": "Box", "position": [0, 2], "components": [
            {"type": "RigidBody2D"}, {"type": "BoxCollider2D"}, {"type": "ContactProbe"}]}
    ]})");
    seconds(2);
    // Comparing the whole list also rules out a repeated enter or a brief exit while the box
    // settles.
    EXPECT_EQ(get<ContactProbe>("Ground").heard, (std::vector<std::string>{"contact enter Box/BoxCollider2D"}));
    EXPECT_EQ(get<ContactProbe>("Box").heard, (std::vector<std::string>{"contact enter Ground/BoxCollider2D"}));
    // The ground's collider is switched off: the box falls and both hear the contact end.
    obj("Ground").getComponent<Collider2D>()->setEnabled(false);
    seconds(1);
    EXPECT_EQ(get<ContactProbe>("Box").heard.back(), "contact exit Ground/BoxCollider2D");
    EXPECT_EQ(get<ContactProbe>("Ground").count("contact exit"), 1);
    EXPECT_LT(obj("Box").transform().position().y, -1);
}

TEST_F(PhysicsWorldTest, BehavioursOnAChildColliderHearItsOwnPairs) {
    // A body whose collider sits on a child object: the child's behaviours hear the trigger.
    load(R"({"objects": [
        {"name": "Zone", "components": [{"type": "CircleCollider2D", "radius": 1, "isTrigger": true}]},
        {"name": "Cart", "position": [0, 3], "components": [{"type": "RigidBody2D"}],
         "children": [{"name": "Bumper", "position": [0, -0.5], "components": [
             {"type": "BoxCollider2D", "size": [0.4, 0.4]}, {"type": "ContactProbe"}]}]}
    ]})");
    auto* bumper = obj("Cart/Bumper").getComponent<Collider2D>();
    // Bumper has no body of its own, so its collider belongs to the body on its parent.
    EXPECT_EQ(bumper->attachedRigidbody(), obj("Cart").getComponent<RigidBody2D>());
    seconds(1.5);
    // The bumper's lower edge starts at 3 - 0.5 - 0.2 = 2.3 and the zone's top is at 1, so the
    // pair begins during the fall.
    EXPECT_EQ(get<ContactProbe>("Cart/Bumper").count("trigger enter Zone/CircleCollider2D"), 1);
}

}  // namespace
}  // namespace quillo::testing
