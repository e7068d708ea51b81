/*
 * Builds a rope from a list of corner points and checks the links it makes, the limits on how far
 * its start may move, and the highlight. SetUp loads the same menu for each test; a test then sets
 * positions and calls UpdateSprites(), which fills Segments, and nothing may index Segments before
 * that. Sizes are compared in world units or in unscaled sprite pixels, a factor of 100 apart.
 */
#include <gtest/gtest.h>

#include "rope_world.h"

namespace quillo::testing {
namespace {

// A menu at a hundredth of a unit per virtual pixel; the reference widget is 48 pixels high.
constexpr float kScale = 0.01f;
constexpr float kMenuLink = 48 * kScale;
constexpr float kMenuPitch = kMenuLink * 0.8f;

class UIRopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.load(R"({"name": "Menu", "scale": 0.01, "children": [
            {"name": "RefWidget", "position": [5000, 0], "components": [{"type": "UiSprite", "size": [30, 48]}]},
            {"name": "Rope", "position": [0, 100], "components": [{"type": "UIRope", "RopeSprite": "Menu/RefWidget",
                "ChainParts": ["MenuLink"], "MaxYDisplacement": 0.5}],
             "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]}]})");
    }
    UIRope& rope() { return w.get<UIRope>("Menu/Rope"); }
    // Compares whole lines, so the count tells a line logged once from one repeated.
    int logged(const std::string& line) {
        int n = 0;
        for (auto& e : w.a.w.log.entries()) n += e.text == line;
        return n;
    }

    RopeWorld w{"ui-rope"};
};

TEST_F(UIRopeTest, TheBuildKeepsTheLastEarlierChildScalesLinksAndLogsEachLeg) {
    EXPECT_NEAR(rope().spriteHeight(), kMenuLink, 1e-6);
    // The first leg is three pitches long and gets three links; the second is half a pitch, too
    // short for one, yet it still logs its count of 0.
    rope().positions = {Vec3(0, 0), Vec3(0, -3 * kMenuPitch), Vec3(0.5f * kMenuPitch, -3 * kMenuPitch)};
    rope().UpdateSprites();
    std::vector<std::string> children;
    for (auto* c : w.obj("Menu/Rope").transform().children()) children.push_back(c->name());
    // Of the children present before the build, A and B are gone and C stays, ahead of the new
    // links.
    EXPECT_EQ(children, (std::vector<std::string>{"C", "seg_1_0", "seg_1_1", "seg_1_2"}));
    EXPECT_EQ(logged("numberofSegments:3"), 1);
    EXPECT_EQ(logged("numberofSegments:0"), 1);
    for (auto& s : rope().Segments) {
        EXPECT_NEAR(s->transform().lossyScale().y, kScale, 1e-7);
        EXPECT_EQ(s->sceneObject().layer(), 1) << "links keep their template's layer";
    }
    auto* joint = rope().Segments[1]->sceneObject().getComponent<HingeJoint2D>();
    // The anchor is in the link's own unscaled space: (0.24 - 0.048) / 0.01 = 19.2, and the
    // connected one is -19.2. Together they span 38.4 pixels, which is the pitch of 0.384 units.
    EXPECT_NEAR(joint->anchor().y, (kMenuLink * 0.5f - kMenuLink * 0.1f) / kScale, 1e-3);
    EXPECT_NEAR(joint->connectedAnchor().y, (kMenuLink * 0.1f - kMenuLink * 0.5f) / kScale, 1e-3);
    // The first link is kinematic, so gravity does not pull it down and the rest can hang from it.
    EXPECT_TRUE(rope().Segments[0]->sceneObject().getComponent<RigidBody2D>()->isKinematic());
    EXPECT_TRUE(w.ruleFaults().empty());
    auto bounds = rope().Segments[0]->Bounds();
    // The size is expected unscaled, 48 and not 0.48, while the centre is a world position.
    EXPECT_NEAR(bounds.size().y, 48, 1e-4);
    EXPECT_NEAR(bounds.center().y, rope().Segments[0]->transform().position().y, 1e-5);
}

TEST_F(UIRopeTest, ALimitRemovesOnlyItsComponent) {
    rope().positions = {Vec3(0, 0), Vec3(0, -3 * kMenuPitch)};
    rope().UpdateSprites();
    w.a.run(1);
    SceneObject& start = rope().Segments[0]->sceneObject();
    Vec2 S = rope().startPosition();
    rope().SetSpeed({1, 1});
    // 0.6 up is past the MaxYDisplacement of 0.5, so the y speed is dropped and x keeps its 1.
    start.transform().setPosition(Vec3(S.x, S.y + 0.6f, 0));
    rope().onPhysicsStep();
    EXPECT_EQ(rope().Speed(), (Vec2{1, 0}));
    EXPECT_EQ(start.getComponent<RigidBody2D>()->velocity(), (Vec2{1, 0}));
    // Back at the starting height but 0.1 to the side, which is past the x limit in force. Now x
    // is dropped too, and y stays at the 0 it got in the step before.
    start.transform().setPosition(Vec3(S.x + 0.1f, S.y, 0));
    rope().onPhysicsStep();
    EXPECT_EQ(rope().Speed(), (Vec2{0, 0}));
}

TEST_F(UIRopeTest, HighlightOpacityFollowsTheLinksLevel) {
    rope().positions = {Vec3(0, 0), Vec3(0, -4 * kMenuPitch)};
    rope().UpdateSprites();
    rope().Select();
    // Link i of four gets an opacity of i / 4, so the first link's highlight is enabled yet fully
    // transparent.
    const float levels[] = {0, 0.25f, 0.5f, 0.75f};
    for (size_t i = 0; i < 4; ++i) {
        UiSprite* glow = rope().Segments[i]->Selection.get();
        EXPECT_TRUE(glow->enabled());
        EXPECT_EQ(glow->color, (Color{1, 1, 1, levels[i]}));
    }
    rope().Segments[2]->Selection = nullptr;
    rope().Deselect();  // a link without a highlight is left alone
    EXPECT_FALSE(rope().Segments[1]->Selection->enabled());
}

}  // namespace
}  // namespace quillo::testing
