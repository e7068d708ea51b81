/*
 * Builds small scenes in which an indicator sits under a parent beside a sibling, and checks how
 * its start status and gesture calls change its active flag and animator state. IndicatorWorld
 * writes the animator file and opens the scene; the tests then call the controller directly and
 * step the world. A gesture call shows the object and sets a trigger at once, but the state it
 * leads to is read only after a step. The world's log tells whether a gesture found no animator.
 */
#include <gtest/gtest.h>

#include "hints/hint_indicator_controller.h"
#include "platform/render/animator.h"
#include "tutorial_world.h"

namespace quillo::testing {
namespace {

// One state per gesture, each entered from any state by the trigger of its name.
constexpr const char* kHand = R"({
  "start": "Idle",
  "states": {"Idle": {"clip": {"frames": ["i"]}}, "Tap": {"clip": {"frames": ["t"]}},
             "SwipeUp": {"clip": {"frames": ["u"]}}, "SwipeDown": {"clip": {"frames": ["d"]}},
             "SwipeLeft": {"clip": {"frames": ["l"]}}, "SwipeRight": {"clip": {"frames": ["r"]}}},
  "transitions": [
    {"from": "Any", "to": "Tap", "trigger": "Tap"}, {"from": "Any", "to": "SwipeUp", "trigger": "SwipeUp"},
    {"from": "Any", "to": "SwipeDown", "trigger": "SwipeDown"}, {"from": "Any", "to": "SwipeLeft", "trigger": "SwipeLeft"},
    {"from": "Any", "to": "SwipeRight", "trigger": "SwipeRight"}]
})";

// A parent holding an indicator (with or without an animator) and a sibling; a bystander.
std::string scene(const char* status, bool active = true, bool animated = true) {
    // The fragment brings its own trailing comma, so leaving it out still gives valid JSON with
    // the controller as the only component.
    std::string animator = animated ? R"({"type": "Animator", "controller": "hand"}, )" : "";
    return std::string(R"([{"name": "Hints", "position": [1, 1], "children": [
        {"name": "Hand", "active": )") + (active ? "true" : "false") + R"(, "components": [)" + animator +
           R"({"type": "HintIndicatorController", "StartStatus": ")" + status + R"("}]},
        {"name": "Caption"}]},
      {"name": "Bystander"}])";
}

// The accessors dereference their lookups unchecked: Hints/Hand must be alive, so they can't be
// used after Kill() has taken effect, and state() also needs a scene built with an animator.
struct IndicatorWorld : TutorialWorld {
    explicit IndicatorWorld(const std::string& label, const std::string& objects) : TutorialWorld(label) {
        // Written before open(), because the scene loaded there names this controller.
        files.write("animators/hand.json", kHand);
        open(objects);
    }
    SceneObject& hand() { return *world().find("Hints/Hand"); }
    HintIndicatorController& indicator() { return *hand().getComponent<HintIndicatorController>(); }
    std::string state() { return hand().getComponent<Animator>()->stateName(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world().step(1.0 / 60);
    }
};

TEST(GestureIndicator, TheStartStatusPlaysItsGestureOnceOrHidesTheIndicator) {
    struct Case {
        const char* status;
        bool visible;
        // Empty when the animator has entered no state, not even its start state Idle.
        const char* state;
    };
    const Case cases[] = {{"Hide", false, ""},  // never played: hidden before its first frame        {"Tap", true, "Tap"},
                          {"SwipeUp", true, "SwipeUp"},   {"SwipeDown", true, "SwipeDown"},
                          {"SwipeRight", true, "SwipeRight"}, {"SwipeLeft", true, "SwipeLeft"}};
    for (const Case& c : cases) {
        IndicatorWorld t(std::string("ind-") + c.status, scene(c.status));
        t.step();
        EXPECT_EQ(t.hand().activeSelf(), c.visible) << c.status;
        EXPECT_EQ(t.state(), c.state) << c.status;
        // Once: the trigger was used by the transition and is not fired again.
        EXPECT_FALSE(t.hand().getComponent<Animator>()->triggerSet(c.status)) << c.status;
        // Later frames must neither apply the start status again nor undo it.
        t.step(5);
        EXPECT_EQ(t.hand().activeSelf(), c.visible) << c.status;
    }
}

TEST(GestureIndicator, GesturesShowTheIndicatorWhereverItWasMoved) {
    IndicatorWorld t("ind-ops", scene("Hide"));
    t.step();
    ASSERT_FALSE(t.hand().activeSelf());
    struct Op {
        void (HintIndicatorController::*call)();
        const char* state;
    };
    // Neighbouring entries lead to different states, so a gesture whose trigger was lost would
    // leave a state other than the expected one.
    const Op ops[] = {{&HintIndicatorController::SwipeLeft, "SwipeLeft"}, {&HintIndicatorController::SwipeDown, "SwipeDown"},
                      {&HintIndicatorController::Tap, "Tap"},             {&HintIndicatorController::SwipeUp, "SwipeUp"},
                      {&HintIndicatorController::SwipeRight, "SwipeRight"}};
    float x = 2;
    for (const Op& op : ops) {
        // Hidden anew each round, so that being active afterwards can come only from the gesture
        // call.
        t.indicator().Hide();
        EXPECT_FALSE(t.hand().activeSelf());
        t.indicator().SetPosition(Vec3{x, -3, 0});  // moved while hidden
        (t.indicator().*op.call)();
        EXPECT_TRUE(t.hand().activeSelf()) << op.state;
        t.step();
        EXPECT_EQ(t.state(), op.state);
        // The parent stands at [1, 1], so if one side used local and the other world coordinates,
        // the value read would be off by 1.
        EXPECT_FLOAT_EQ(t.hand().transform().position().x, x) << op.state;
        EXPECT_FLOAT_EQ(t.hand().transform().position().y, -3) << op.state;
        // x runs from 2 to 6 over the rounds, so a position left from the round before would not
        // pass.
        x += 1;
    }
    EXPECT_FALSE(t.w.log.contains("no anim found"));
}

TEST(GestureIndicator, KillRemovesTheParentWithEveryChild) {
    IndicatorWorld t("ind-kill", scene("Tap"));
    t.step();
    t.indicator().Kill();
    // The lookups wait for a frame, so the test holds whether the removal is immediate or put off
    // to the end of a step.
    t.step();
    EXPECT_EQ(t.world().find("Hints"), nullptr);
    EXPECT_EQ(t.world().find("Hints/Caption"), nullptr);
    EXPECT_NE(t.world().find("Bystander"), nullptr);
}

TEST(GestureIndicator, FirstShownByAGestureItFindsItsAnimatorThenAppliesItsStartStatus) {
    struct Case {
        const char* status;
        bool visibleAfterStart;
        const char* state;  // the gesture the start status adds
    };
    // Hide hides it again before its first frame; another status plays its own gesture too.
    for (Case c : {Case{"Hide", false, ""}, Case{"SwipeUp", true, "SwipeUp"}}) {
        IndicatorWorld t(std::string("ind-first-") + c.status, scene(c.status, /*active*/ false));
        // While the object is inactive its controller must not start, which leaves Tap() below to
        // wake it for the first time.
        t.step(2);
        t.indicator().Tap();
        // Found on activation, so the trigger went to the animator at once.
        EXPECT_TRUE(t.hand().activeSelf()) << c.status;
        EXPECT_TRUE(t.hand().getComponent<Animator>()->triggerSet("Tap")) << c.status;
        // Activation and start are separate steps: the start status is applied only in the next
        // frame, after the tap, and so can still hide the object again.
        EXPECT_FALSE(t.indicator().started()) << c.status;
        t.step();
        EXPECT_TRUE(t.indicator().started()) << c.status;
        EXPECT_EQ(t.hand().activeSelf(), c.visibleAfterStart) << c.status;
        if (c.visibleAfterStart) {
            // Both triggers are set: the animator plays the tap, then the start gesture.
            EXPECT_EQ(t.state(), "Tap") << c.status;
            // One transition is taken per step. With SwipeUp, the first step after Tap() reaches
            // Tap and the second uses the trigger still set to reach SwipeUp.
            t.step();
            EXPECT_EQ(t.state(), c.state) << c.status;
        }
        EXPECT_FALSE(t.w.log.contains("no anim found")) << c.status;
    }
}

TEST(GestureIndicator, WithoutAnAnimatorGesturesStillShowItAndSaySo) {
    IndicatorWorld t("ind-noanim", scene("Hide", true, /*animated*/ false));
    t.step();
    for (auto op : {&HintIndicatorController::SwipeDown, &HintIndicatorController::Tap, &HintIndicatorController::SwipeLeft}) {
        t.indicator().Hide();
        (t.indicator().*op)();
        EXPECT_TRUE(t.hand().activeSelf());
    }
    // One line per gesture: neither the start status Hide nor the Hide() calls in the loop may add
    // to the count.
    EXPECT_EQ(t.w.log.count("no anim found"), 3);
}

}  // namespace
}  // namespace quillo::testing
