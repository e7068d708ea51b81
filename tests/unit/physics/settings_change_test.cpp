// Settings changed while a scene runs reach Box2D by the next step, whether code calls a
// setter or content writes the field by name (as bindings and sound controls do), and
// changes to the hierarchy (scale, parent, new bodies) move or rebuild fixtures.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>

#include "core/world_context.h"
#include "physics_test_world.h"

namespace quillo::testing {
namespace {

constexpr const char* kPinned = R"({"objects": [
    {"name": "Base", "components": [{"type": "RigidBody2D", "bodyType": "Static"}]},
    {"name": "Arm", "position": [1, 0], "components": [
        {"type": "RigidBody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [1, 0.2]},
        {"type": "HingeJoint2D", "anchor": [-0.5, 0], "connectedBody": "Base", "connectedAnchor": [0.5, 0]}]}
]})";

// Writes a field the way content does: through the registry, by name.
void writeByName(World& world, Component& c, const std::string& name, const Json& value) {
    for (const TypeInfo* t = c.type(); t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == name) {
                WorldReadContext ctx(world);
                f.read(t->self(&c), value, ctx);
                return;
            }
    FAIL() << "no field " << name;
}

struct NamedWrite {
    const char* label;
    const char* component;  // RigidBody2D, BoxCollider2D or HingeJoint2D on "Arm"
    const char* field;
    Json value;
    // Reads what Box2D now holds for it.
    float (*box2dValue)(b2Body& body, b2Fixture& fixture, b2RevoluteJoint& joint);
    float expected;
};

class NamedWriteTest : public PhysicsWorldTest, public ::testing::WithParamInterface<NamedWrite> {};

TEST_P(NamedWriteTest, ReachesBox2DByTheNextStep) {
    const NamedWrite& c = GetParam();
    load(kPinned);
    seconds(0.1);
    Component* target = nullptr;
    for (auto& comp : obj("Arm").components())
        if (comp->type()->name == c.component) target = comp.get();
    ASSERT_NE(target, nullptr);
    writeByName(*w.world, *target, c.field, c.value);
    seconds(0.05);  // at least one physics step
    auto& body = *get<RigidBody2D>("Arm").body();
    auto* joint = static_cast<b2RevoluteJoint*>(body.GetJointList()->joint);
    EXPECT_NEAR(c.box2dValue(body, *body.GetFixtureList(), *joint), c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, NamedWriteTest,
    ::testing::Values(
        NamedWrite{"gravityScale", "RigidBody2D", "gravityScale", 2.5,
                   [](b2Body& b, b2Fixture&, b2RevoluteJoint&) { return b.GetGravityScale(); }, 2.5f},
        NamedWrite{"linearDamping", "RigidBody2D", "linearDamping", 3,
                   [](b2Body& b, b2Fixture&, b2RevoluteJoint&) { return b.GetLinearDamping(); }, 3},
        NamedWrite{"mass", "RigidBody2D", "mass", 4, [](b2Body& b, b2Fixture&, b2RevoluteJoint&) { return b.GetMass(); },
                   4},
        NamedWrite{"bodyType", "RigidBody2D", "bodyType", "Kinematic",
                   [](b2Body& b, b2Fixture&, b2RevoluteJoint&) { return float(b.GetType() == b2_kinematicBody); }, 1},
        NamedWrite{"friction", "BoxCollider2D", "friction", 0.9,
                   [](b2Body&, b2Fixture& f, b2RevoluteJoint&) { return f.GetFriction(); }, 0.9f},
        NamedWrite{"isTrigger", "BoxCollider2D", "isTrigger", true,
                   [](b2Body&, b2Fixture& f, b2RevoluteJoint&) { return float(f.IsSensor()); }, 1},
        NamedWrite{"size", "BoxCollider2D", "size", Json::array({3, 0.2}),
                   [](b2Body&, b2Fixture& f, b2RevoluteJoint&) {
                       auto* box = static_cast<b2PolygonShape*>(f.GetShape());
                       float w = 0;
                       for (int i = 0; i < box->m_count; ++i) w = std::max(w, box->m_vertices[i].x);
                       return 2 * w;
                   },
                   3},
        NamedWrite{"useLimits", "HingeJoint2D", "useLimits", true,
                   [](b2Body&, b2Fixture&, b2RevoluteJoint& j) { return float(j.IsLimitEnabled()); }, 1},
        NamedWrite{"upperAngle", "HingeJoint2D", "upperAngle", 45,
                   [](b2Body&, b2Fixture&, b2RevoluteJoint& j) { return j.GetUpperLimit() * kRadToDeg; }, 45},
        NamedWrite{"useMotor", "HingeJoint2D", "useMotor", true,
                   [](b2Body&, b2Fixture&, b2RevoluteJoint& j) { return float(j.IsMotorEnabled()); }, 1},
        NamedWrite{"motorSpeed", "HingeJoint2D", "motorSpeed", 90,
                   [](b2Body&, b2Fixture&, b2RevoluteJoint& j) { return j.GetMotorSpeed() * kRadToDeg; }, 90},
        NamedWrite{"anchor", "HingeJoint2D", "anchor", Json::array({-0.25, 0}),
                   [](b2Body&, b2Fixture&, b2RevoluteJoint& j) { return j.GetLocalAnchorB().x; }, -0.25f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsWorldTest, SettersInCodeReachBox2DByTheNextStep) {
    load(kPinned);
    seconds(0.1);
    auto& body = get<RigidBody2D>("Arm");
    auto& joint = get<HingeJoint2D>("Arm");
    auto& box = get<BoxCollider2D>("Arm");
    body.setGravityScale(1);
    body.setFixedRotation(true);
    joint.setLimits(-10, 20);
    joint.setUseLimits(true);
    box.setDensity(7);
    box.setBounciness(0.5f);
    seconds(0.05);  // at least one physics step
    EXPECT_FLOAT_EQ(body.body()->GetGravityScale(), 1);
    EXPECT_TRUE(body.body()->IsFixedRotation());
    auto* b2joint = static_cast<b2RevoluteJoint*>(body.body()->GetJointList()->joint);
    EXPECT_TRUE(b2joint->IsLimitEnabled());
    EXPECT_NEAR(b2joint->GetLowerLimit() * kRadToDeg, -10, 1e-4);
    EXPECT_NEAR(b2joint->GetUpperLimit() * kRadToDeg, 20, 1e-4);
    EXPECT_FLOAT_EQ(body.body()->GetFixtureList()->GetDensity(), 7);
    EXPECT_FLOAT_EQ(body.body()->GetFixtureList()->GetRestitution(), 0.5f);
    // A shape field changed in code takes effect once the collider is told.
    box.size = {2, 2};
    box.refresh();
    seconds(0.05);  // at least one physics step
    EXPECT_EQ(physics->overlapPoint({1, 0.9f}), &box);
}

TEST_F(PhysicsWorldTest, HierarchyChangesMoveOrRebuildFixtures) {
    load(R"({"objects": [
        {"name": "Cart", "position": [0, 0], "components": [{"type": "RigidBody2D", "gravityScale": 0}]},
        {"name": "Crate", "position": [5, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
        {"name": "Post", "position": [-5, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]}
    ]})");
    seconds(0.1);
    auto& crate = get<BoxCollider2D>("Crate");
    auto& cart = get<RigidBody2D>("Cart");
    SceneObject& crateObject = obj("Crate");
    EXPECT_EQ(crate.attachedRigidbody(), nullptr);

    // Scaled: the shape is built again at its new size.
    obj("Post").transform().setLocalScale({3, 3, 1});
    seconds(0.05);  // at least one physics step
    EXPECT_EQ(physics->overlapPoint({-3.6f, 0}), &get<BoxCollider2D>("Post"));

    // Put under a moving body: its fixtures go onto that body and ride along.
    crateObject.transform().setParent(&obj("Cart"));
    seconds(0.05);  // at least one physics step
    ASSERT_FALSE(crate.fixtures().empty());
    EXPECT_EQ(crate.fixtures().front()->GetBody(), cart.body());
    cart.setVelocity({0, 2});
    seconds(1);
    EXPECT_NEAR(crateObject.transform().position().y, 2, 0.05f);
    EXPECT_EQ(physics->overlapPoint({5, 2}), &crate);

    // Given a body of its own later, the post's collider moves onto it and falls.
    obj("Post").addComponent<RigidBody2D>();
    seconds(0.05);  // at least one physics step
    EXPECT_EQ(get<BoxCollider2D>("Post").fixtures().front()->GetBody(), get<RigidBody2D>("Post").body());
    seconds(0.5);
    EXPECT_LT(obj("Post").transform().position().y, -0.5f);
}

TEST_F(PhysicsWorldTest, JointWaitsForItsOwnBodyAddedLater) {
    load(R"({"objects": [
        {"name": "Bob", "position": [0, -1], "components": [
            {"type": "CircleCollider2D", "radius": 0.2},
            {"type": "HingeJoint2D", "anchor": [0, 1], "connectedAnchor": [0, 0]}]}
    ]})");
    auto& joint = get<HingeJoint2D>("Bob");
    seconds(0.1);
    EXPECT_FALSE(joint.hasJoint()) << "nothing to pin yet";
    obj("Bob").addComponent<RigidBody2D>();
    seconds(0.05);  // at least one physics step
    EXPECT_TRUE(joint.hasJoint());
    // Pinned to the world at (0, 0), the bob swings but never falls away.
    get<RigidBody2D>("Bob").setVelocity({3, 0});
    seconds(2);
    Vec3 p = obj("Bob").transform().position();
    EXPECT_NEAR(std::hypot(p.x, p.y), 1, 0.05f);
}

}  // namespace
}  // namespace quillo::testing
