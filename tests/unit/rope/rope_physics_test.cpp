/*
 * Lets built ropes hang in the physics world and checks that neither gravity nor the joint limits
 * throw them about, then checks which faults the content rules report. Each test loads a scene,
 * gives a rope its positions and calls UpdateSprites, which creates the links and joints that the
 * checks read from Segments. Where frames run, they run only after that, so the simulation starts
 * from the pose as built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "rope_world.h"

namespace quillo::testing {
namespace {

class RopePhysicsTest : public ::testing::Test {
protected:
    RopeWorld w{"rope-physics"};
};

TEST_F(RopePhysicsTest, ARopeHangingStraightDownStaysAtRest) {
    w.load(std::string(kReferenceLink) + "," + ropeObject("Rope", "", "[0, 4]"));
    Rope& rope = w.get<Rope>("Rope");
    rope.positions = {Vec3(0, 0), Vec3(0, -12 * kPitch)};
    rope.UpdateSprites();
    ASSERT_EQ(rope.Segments.size(), 12u);
    std::vector<Vec3> before;
    for (auto& s : rope.Segments) before.push_back(s->transform().position());
    w.a.runFor(2.0);
    float worst = 0;
    for (size_t i = 0; i < before.size(); ++i)
        worst = std::max(worst, (rope.Segments[i]->transform().position() - before[i]).length());
    EXPECT_LT(worst, 0.05f);
}

TEST_F(RopePhysicsTest, ABendWithBothEndsPinnedDoesNotSnapOnItsFirstSteps) {
    // Start pinned to a static post at the start link's centre, end pinned to the world at
    // the end link's centre; legs right then up, four pitches each.
    const float half = 0.5f * kPitch;
    w.load(std::string(kReferenceLink) + R"(,
        {"name": "Post", "position": [)" + std::to_string(half) + R"(, 0], "components": [{"type": "RigidBody2D", "bodyType": "Static"}]},)" +
           ropeObject("Rope", R"(, "ConnectStart": true, "ConnectedOnStart": "Post", "ConnectEnd": true)"));
    Rope& rope = w.get<Rope>("Rope");
    // Links 0 to 3 run right and 4 to 7 up, so the joint of Segments[4] holds the 90 degree
    // corner.
    rope.positions = {Vec3(0, 0), Vec3(4 * kPitch, 0), Vec3(4 * kPitch, 4 * kPitch)};
    // The last link spans 3 to 4 pitches up the second leg, which puts its centre at 3.5.
    rope.ConnectedOnEndAnchor = {4 * kPitch, 3.5f * kPitch};
    rope.UpdateSprites();
    ASSERT_EQ(rope.Segments.size(), 8u);
    EXPECT_TRUE(w.ruleFaults().empty()) << w.ruleFaults()[0].text();
    HingeJoint2D* bend = rope.Segments[4]->sceneObject().getComponent<HingeJoint2D>();
    ASSERT_EQ(rope.Segments[7]->sceneObject().getComponents<HingeJoint2D>().size(), 2u);
    // The chain sags under gravity and may lean on a limit later (Box2D limits give a little),
    // but the bend never jumps: a wrongly centred limit would throw it 30 degrees or more at
    // the very first step.
    std::vector<float> angles;
    for (int frame = 0; frame < 30; ++frame) {
        w.a.run(1);
        if (bend->hasJoint()) angles.push_back(bend->jointAngle());
    }
    // Frames without a joint add no angle, so this also guards the indexing below.
    ASSERT_GE(angles.size(), 20u);
    EXPECT_NEAR(angles.front(), 90.0f, 1.0f);
    // The limits lie 30 degrees either side of the 90 degree bend. The first five angles must keep
    // to 60 and 120 exactly; the whole run may overshoot by 5.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_GE(angles[i], 60.0f) << "step " << i;
        EXPECT_LE(angles[i], 120.0f) << "step " << i;
    }
    for (size_t i = 1; i < angles.size(); ++i) EXPECT_LT(std::fabs(angles[i] - angles[i - 1]), 10.0f) << "step " << i;
    for (float a : angles) {
        EXPECT_GE(a, 60.0f - 5.0f);
        EXPECT_LE(a, 120.0f + 5.0f);
    }
}

TEST_F(RopePhysicsTest, TheRulesReportLinklessRopesBrokenLimitsMissingTemplatesAndGestures) {
    w.load(std::string(kReferenceLink) + "," + ropeObject("Built", "", "[0, 0]") + "," +
           ropeObject("Bare", R"(, "ChainParts": ["Link", "Ghost"])", "[5, 0]") + R"(,
        {"name": "Mute", "components": [{"type": "Rope", "RopeSprite": "RefLink", "ChainParts": ["Link"]}]})");
    Rope& built = w.get<Rope>("Built");
    built.positions = {Vec3(0, 0), Vec3(0, -3 * kPitch)};
    built.UpdateSprites();
    HingeJoint2D* joint = built.Segments[1]->sceneObject().getComponent<HingeJoint2D>();
    // Overwrites the limits of the second link's joint after the build, which gives the one fault
    // of Built.
    joint->setLimits(10, 40);
    std::vector<std::string> seen;
    for (auto& f : w.ruleFaults()) seen.push_back(f.objectPath + " " + f.field);
    // Sorted, since the order of the rules does not matter here. Mute has neither a press nor a
    // release gesture, hence interactable twice; Bare was never built, hence its Segments fault.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"Bare Rope.ChainParts", "Bare Rope.Segments", "Built/seg_1_1 HingeJoint2D.lowerAngle",
                                              "Mute Rope.Segments", "Mute Rope.interactable", "Mute Rope.interactable"}));
    for (auto& f : w.ruleFaults()) EXPECT_NE(f.file.find("Main.json"), std::string::npos);
}

}  // namespace
}  // namespace quillo::testing
