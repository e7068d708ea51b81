/*
 * Steps an Animator through frames and checks the state, sprite, transform and colour that result.
 * The fixture writes one controller and a Hand object that uses it; the tests then set triggers or
 * parameters, run frames of 1/16 s and look at the outcome. A trigger or parameter takes effect in
 * the next frame, which already counts towards the new state's time. The last test loads broken
 * controllers, each in a world of its own.
 */
#include <gtest/gtest.h>

#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "render_world.h"

namespace quillo::testing {
namespace {

// Idle loops after 0.5 s and Tap ends after 0.25 s. Curve keys start with their time, so [1, 0, 2]
// means x 0 and y 2 at 1 s. Rise has no transition at its end, so it holds its last values until a
// trigger leads elsewhere.
constexpr const char* kHand = R"({
  "parameters": {"Direction": 0, "Speed": 1},
  "start": "Idle",
  "states": {
    "Idle":    {"clip": {"frames": ["f0", "f1", "f2", "f3"], "frameRate": 8, "loop": true}},
    "Tap":     {"clip": {"frames": ["t0", "t1"], "frameRate": 8, "loop": false}},
    "Forward": {"clip": {"frames": ["w0"]}, "speedParameter": "Speed"},
    "Rise":    {"clip": {"loop": false, "curves": {"position": [[0, 0, 0], [1, 0, 2]],
                                                  "scale": [[0, 1, 1], [1, 3, 3]],
                                                  "color": [[0, 1, 1, 1, 1], [1, 1, 1, 1, 0]]}}}
  },
  "transitions": [
    {"from": "Any", "to": "Tap", "trigger": "Tap"},
    {"from": "Tap", "to": "Idle", "atEnd": true},
    {"from": "Idle", "to": "Forward", "when": [{"parameter": "Direction", "greater": 0}]},
    {"from": "Forward", "to": "Idle", "when": [{"parameter": "Direction", "less": 0.5}]},
    {"from": "Any", "to": "Rise", "trigger": "Rise"}
  ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        r.files.write("animators/hand.json", kHand);
        r.open(R"({"objects": [{"name": "Hand", "position": [1, 0], "components": [
            {"type": "SpriteRenderer", "atlas": "tiny", "sprite": "red"},
            {"type": "Animator", "controller": "hand"}]}]})");
    }
    Animator& anim() { return r.at<Animator>("Hand"); }
    std::string sprite() { return r.at<SpriteRenderer>("Hand").sprite.name; }
    // Frames of 1/16 s keep every expected time exact in binary; at 8 sprite frames per
    // second each sprite shows for two of them.
    void run(int frames) { r.run(frames, 0.0625); }
    RenderWorld r{"animator"};
};

TEST_F(AnimatorTest, SpriteFramesAdvanceInGameTime) {
    struct Step {
        int frames;
        float timeScale;
        const char* sprite;
    } steps[] = {{1, 1, "f0"}, {1, 1, "f1"}, {2, 1, "f2"}, {4, 0, "f2"}, {2, 1, "f3"}, {2, 1, "f0"}};
    // Eight running frames make the full 0.5 s loop: f1 begins at 0.125 s, f2 at 0.25 s and f3 at
    // 0.375 s. The four frames at time scale 0 add nothing, so f2 stays.
    for (const Step& s : steps) {
        r.world().setTimeScale(s.timeScale);
        run(s.frames);
        EXPECT_EQ(sprite(), s.sprite) << "at game time " << r.world().time();
    }
}

TEST_F(AnimatorTest, ATriggerSwitchesStateOnceAndAClipEndReturns) {
    run(1);
    EXPECT_EQ(anim().stateName(), "Idle");
    anim().SetTrigger("Tap");
    run(1);
    EXPECT_EQ(anim().stateName(), "Tap");
    EXPECT_FALSE(anim().triggerSet("Tap"));  // used up
    EXPECT_EQ(sprite(), "t0");
    run(3);  // the two frames last 0.25 s
    EXPECT_EQ(anim().stateName(), "Tap");
    EXPECT_EQ(sprite(), "t1");
    // Four frames reach the end at exactly 0.25 s, still in Tap; the atEnd transition takes effect
    // one frame later.
    run(1);
    EXPECT_EQ(anim().stateName(), "Idle");
}

TEST_F(AnimatorTest, FloatConditionsChooseStatesAndAParameterScalesSpeed) {
    run(1);
    EXPECT_FLOAT_EQ(anim().GetFloat("Speed"), 1);  // the controller's default
    anim().SetFloat("Direction", 1);
    run(1);
    EXPECT_EQ(anim().stateName(), "Forward");
    anim().SetFloat("Speed", 3);
    run(2);
    // The entering frame ran at speed 1 and the next two at speed 3: 0.0625 + 0.375 = 0.4375.
    EXPECT_NEAR(anim().stateTime(), 0.0625f + 2 * 0.0625f * 3, 1e-6f);
    // 0.2 is below 0.5, so Forward ends, but it is also above 0, which leads from Idle to Forward
    // again. The frame must therefore stop after one transition.
    anim().SetFloat("Direction", 0.2f);
    run(1);
    EXPECT_EQ(anim().stateName(), "Idle");
}

TEST_F(AnimatorTest, SpeedZeroFreezeAndSwitchingOffHoldThePose) {
    run(2);
    const float held = anim().stateTime();
    using Hold = void (*)(Animator&);
    struct Case {
        const char* what;
        Hold hold, release;
    } cases[] = {
        {"speed 0", [](Animator& a) { a.speed = 0; }, [](Animator& a) { a.speed = 1; }},
        {"frozen", [](Animator& a) { a.freeze(); }, [](Animator& a) { a.resume(); }},
        {"switched off", [](Animator& a) { a.setEnabled(false); }, [](Animator& a) { a.setEnabled(true); }},
    };
    float expected = held;
    // The cases share one running clock: a hold adds nothing, and a release goes on from the same
    // point by one frame, first from 0.125 to 0.1875.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string before = sprite();
        c.hold(anim());
        // Five running frames would add 0.3125 s and change the sprite, so a hold that fails is
        // noticed.
        run(5);
        EXPECT_FLOAT_EQ(anim().stateTime(), expected);
        EXPECT_EQ(anim().stateName(), "Idle");
        EXPECT_EQ(sprite(), before);
        c.release(anim());
        run(1);
        expected += 0.0625f;
        EXPECT_NEAR(anim().stateTime(), expected, 1e-5f);
        expected = anim().stateTime();
    }
}

TEST_F(AnimatorTest, TransformCurvesAddToThePoseTheObjectHasElsewhere) {
    Transform& t = r.world().find("Hand")->transform();
    t.setLocalScale({2, 2, 1});
    anim().SetTrigger("Rise");
    run(8);  // 0.5 s into the rise (the first frame enters it)
    // Halfway to the keys at 1 s the offset in y is 1, the scale factor 2 and the alpha 0.5. Scale
    // multiplies the object's own 2, giving 4, whereas position is added.
    EXPECT_NEAR(t.localPosition().y, 1, 1e-5f);
    EXPECT_NEAR(t.localPosition().x, 1, 1e-6f);
    EXPECT_NEAR(t.localScale().x, 2 * 2, 1e-5f);
    EXPECT_NEAR(r.at<SpriteRenderer>("Hand").color.a, 0.5f, 1e-5f);
    // Someone else moves the object: the animation's offset stays on top of the new place.
    t.setLocalPosition({5, 5, 0});
    run(20);
    // When 5 was written the animation had already added 1, so the object's own y counts as 4.
    // With the final offset of 2 it ends at 6.
    EXPECT_NEAR(t.localPosition().y, 5 - 1 + 2, 1e-5f);
    EXPECT_NEAR(t.localPosition().x, 5, 1e-6f);
    EXPECT_NEAR(t.localScale().x, 6, 1e-4f);
    // Back to a state without curves: the offsets come off again.
    anim().SetTrigger("Tap");
    run(1);
    EXPECT_NEAR(t.localPosition().y, 5 - 1, 1e-5f);
    EXPECT_NEAR(t.localScale().x, 2, 1e-4f);
}

TEST(AnimatorFaults, BrokenOrMissingControllersAreLoggedOnceAndStayStill) {
    // A single fault makes the whole controller unusable, even where state A itself is well
    // formed. The position key [0, 1] has a time but just one of its two coordinates.
    struct Case {
        const char* file;  // content of animators/c.json, or null for none
        const char* message;
    } cases[] = {
        {nullptr, "animator controller 'c' is missing"},
        {"{\"states\": ", "animator controller 'c' is broken"},
        {R"({"states": {}})", "'states' must name at least one state"},
        {R"({"states": {"A": {"clip": {"frames": ["x"], "frameRate": 0}}}})", "'frameRate' must be above 0"},
        {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "B", "trigger": "T"}]})", "'to' names no state"},
        {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "A", "when": [{"parameter": "P", "greater": 1}]}]})",
         "parameter 'P' is not declared"},
        {R"({"states": {"A": {"clip": {"curves": {"position": [[0, 1]]}}}}})", "curve 'position'"},
        {R"({"states": {"A": {"clip": {"curves": {"spin": [[0, 1]]}}}}})", "curve 'spin' is unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        RenderWorld r("animator-fault");
        if (c.file) r.files.write("animators/c.json", c.file);
        r.open(R"({"objects": [{"name": "A", "components": [{"type": "Animator", "controller": "c"}]}]})");
        r.run(3);
        auto& a = r.at<Animator>("A");
        a.SetTrigger("T");
        // Setting a trigger and running a further frame must not log the fault again; the count
        // covers all four frames.
        r.run(1);
        EXPECT_EQ(a.stateName(), "");
        EXPECT_EQ(r.errorsContaining(c.message), 1);
        EXPECT_FALSE(a.play("A"));
    }
}

}  // namespace
}  // namespace quillo::testing
