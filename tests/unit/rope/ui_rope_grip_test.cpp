/*
 * Loads small menu scenes into a RopeWorld and presses their grips by hand, then looks at the
 * highlights of the links, at the log and at the faults of a refused scene. The fixture registers
 * the link template, a test loads its scene, and build() lays out the ropes, in that order,
 * because the links that carry grips do not exist before build(). The pull formula is checked
 * apart from any scene, through the static pullAcceleration().
 */
#include <gtest/gtest.h>

#include "rope/ui_rope_grip.h"
#include "rope_world.h"

namespace quillo::testing {
namespace {

constexpr float kScale = 0.01f;
// A 48 pixel link is 0.48 units high at this scale; neighbours sit 80% of that apart, so the pitch
// is 0.384.
constexpr float kMenuPitch = 48 * kScale * 0.8f;

// Two menu ropes side by side and a sign-like body whose grip lights both.
std::string twoRopes(const std::string& signGrip) {
    // signGrip is pasted in as the last component of Sign, so it must be one complete JSON object
    // with no comma after it. RefWidget stands far off to the side and serves as the RopeSprite of
    // both ropes.
    return R"({"name": "Menu", "scale": 0.01, "children": [
        {"name": "RefWidget", "position": [5000, 0], "components": [{"type": "UiSprite", "size": [30, 48]}]},
        {"name": "A", "position": [0, 100], "components": [{"type": "UIRope", "RopeSprite": "Menu/RefWidget",
            "ChainParts": ["GripLink"]}]},
        {"name": "B", "position": [100, 100], "components": [{"type": "UIRope", "RopeSprite": "Menu/RefWidget",
            "ChainParts": ["GripLink"]}]},
        {"name": "Sign", "position": [50, 0], "components": [{"type": "UiSprite", "size": [80, 40]},
            {"type": "RigidBody2D"}, )" +
           signGrip + R"(]}]})";
}

class UIRopeGripTest : public ::testing::Test {
protected:
    UIRopeGripTest() {
        // Registered before a test loads its menu, since the ropes there name this template in
        // ChainParts. Each link gets its own grip and a Glow child, which is what lit() and dark()
        // look at.
        w.a.files.templ("GripLink", R"({"name": "GripLink", "layer": "UI", "components": [
            {"type": "UiSprite", "size": [30, 48]}, {"type": "RigidBody2D"},
            {"type": "UIRopeSegment", "Selection": "Glow"}, {"type": "UIRopeGrip"}],
          "children": [{"name": "Glow", "components": [{"type": "UiSprite", "size": [30, 48]}]}]})");
    }
    // Needs a loaded menu. Each rope hangs straight down for four pitches, 1.536 units, which
    // gives it four links.
    void build() {
        for (const char* r : {"Menu/A", "Menu/B"}) {
            auto& rope = w.get<UIRope>(r);
            rope.positions = {Vec3(0, 0), Vec3(0, -4 * kMenuPitch)};
            rope.UpdateSprites();
        }
        w.a.run(1);
    }
    // lit() and dark() are not opposites: a rope with some links glowing fails both. Both are true
    // for a rope without links, so they mean something only after build().
    bool lit(const char* rope) {
        bool all = true;
        for (auto& s : w.get<UIRope>(rope).Segments) all = all && s->Selection->enabled();
        return all;
    }
    bool dark(const char* rope) {
        bool none = true;
        for (auto& s : w.get<UIRope>(rope).Segments) none = none && !s->Selection->enabled();
        return none;
    }

    RopeWorld w{"ui-rope-grip"};
};

TEST_F(UIRopeGripTest, ALinkLightsItsOwnRopeAndASecondFingerKeepsItLit) {
    w.load(twoRopes(R"({"type": "UIRopeGrip", "Ropes": ["Menu/A", "Menu/B"]})"));
    build();
    // Links are numbered from 0, so this is the third of rope A's four.
    auto& link = w.get<UIRopeGrip>("Menu/A/seg_1_2");
    auto& sign = w.get<UIRopeGrip>("Menu/Sign");
    // Through the four calls that follow, the grips holding rope A number 1, 2, 1, 0 and those
    // holding rope B 0, 1, 1, 0. A rope may go dark only when its number is back at 0.
    link.onUiPress(true);
    EXPECT_TRUE(lit("Menu/A"));
    EXPECT_TRUE(dark("Menu/B")) << "a link lights only its own rope";
    sign.onUiPress(true);
    EXPECT_TRUE(lit("Menu/B"));
    link.onUiPress(false);
    EXPECT_TRUE(lit("Menu/A")) << "the sign still holds rope A";
    sign.onUiPress(false);
    EXPECT_TRUE(dark("Menu/A"));
    EXPECT_TRUE(dark("Menu/B"));
    // A held grip switched off lets go.
    sign.onUiPress(true);
    // No release is sent here, so disabling alone has to clear held() and darken the ropes.
    sign.setEnabled(false);
    EXPECT_FALSE(sign.held());
    EXPECT_TRUE(dark("Menu/A"));
}

TEST_F(UIRopeGripTest, AGripWithoutABodyOrARopeSaysSo) {
    w.load(R"({"name": "Menu", "children": [{"name": "Loose", "components": [{"type": "UiSprite"}, {"type": "UIRopeGrip"}]}]})");
    w.a.run(1);
    EXPECT_TRUE(w.a.w.log.contains("UIRopeGrip on 'Menu/Loose' has no RigidBody2D: it highlights but pulls nothing"));
    EXPECT_TRUE(w.a.w.log.contains("UIRopeGrip on 'Menu/Loose' has no rope to highlight (set Ropes, or put it on a menu rope's link)"));
    auto& grip = w.get<UIRopeGrip>("Menu/Loose");
    grip.onUiPress(true);  // nothing to light, nothing to pull: no harm
    w.a.run(2);
    // The grip counts as held even though it has neither a body nor a rope.
    EXPECT_TRUE(grip.held());
}

TEST(UIRopeGripPull, TheSpringPullsTowardsTheTargetDampsAndIsCapped) {
    struct Case {
        Vec2 offset, velocity;
        float cap;
        Vec2 expected;
    };
    const float w2 = (2 * 3.14159265f * 2) * (2 * 3.14159265f * 2);  // (2 pi f)^2 at 2 Hz
    const float c = 2 * 0.5f * (2 * 3.14159265f * 2);                 // 2 zeta omega at zeta 0.5
    // At 2 Hz w2 is about 157.9 and c about 12.57. The expected value is w2 * offset - c *
    // velocity, so the third case gives 1.58 - 12.57 = -10.99. In the fourth the offset is 5 long
    // and asks for about 790, which is cut to length 10 with the direction kept: (6, 8).
    const Case cases[] = {
        {{0.01f, 0}, {0, 0}, 1000, {0.01f * w2, 0}},      // a small offset: the spring alone
        {{0, 0}, {0, 2}, 1000, {0, -2 * c}},              // at the target but moving: damping alone
        {{0.01f, 0}, {1, 0}, 1000, {0.01f * w2 - c, 0}},  // both
        {{3, 4}, {0, 0}, 10, {6, 8}},                     // far away: capped along the same direction
        {{0, 0}, {0, 0}, 10, {0, 0}},                     // nothing to do
    };
    for (const Case& k : cases) {
        Vec2 a = UIRopeGrip::pullAcceleration(k.offset, k.velocity, 2, 0.5f, k.cap);
        EXPECT_NEAR(a.x, k.expected.x, 1e-3f) << k.offset.x << "," << k.offset.y;
        EXPECT_NEAR(a.y, k.expected.y, 1e-3f) << k.offset.x << "," << k.offset.y;
    }
}

TEST(UIRopeGripContent, ASpringThatCannotPullRefusesTheScene) {
    struct Case {
        const char* fields;
        const char* field;
    };
    // A frequency of 0 makes both the spring and the damping term zero, and a negative damping
    // would push a moving body faster instead of slowing it.
    const Case cases[] = {{R"("pullFrequency": 0)", "pullFrequency"},
                          {R"("pullDamping": -1)", "pullDamping"},
                          {R"("maxPullAcceleration": -5)", "maxPullAcceleration"}};
    for (const Case& k : cases) {
        // A new world for each case, so a refused scene leaves nothing behind for the next one.
        RopeWorld w{"ui-rope-grip-content"};
        w.a.files.buildList(R"(["Main"])");
        w.a.files.scene("Main", std::string(R"({"objects": [{"name": "G", "components": [{"type": "RigidBody2D"},
            {"type": "UIRopeGrip", )") + k.fields + "}]}]}");
        w.a.open();
        std::vector<ContentFault> faults;
        EXPECT_FALSE(w.world().loadSceneNow("Main", &faults)) << k.field;
        // Must stop the test on failure, because faults[0] is read next. Exactly one fault also
        // shows that the fields left out are not complained about.
        ASSERT_EQ(faults.size(), 1u) << k.field;
        EXPECT_NE(faults[0].text().find(std::string("UIRopeGrip.") + k.field), std::string::npos) << faults[0].text();
    }
}

}  // namespace
}  // namespace quillo::testing
