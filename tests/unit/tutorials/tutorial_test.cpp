/*
 * Runs the tutorial controller on generated levels and compares the full list of what was shown
 * and removed with the list expected at chosen frames. Probes on the tutorial objects record these
 * events, which can still be read after an object is destroyed. Tutorials start and end either at
 * fixed game times or when a member of the watched behaviour takes a given value. The expected
 * lists also fix the order within a frame: starts come before ends. A last test compares a hint
 * run with an ordinary one.
 */
#include <gtest/gtest.h>

#include "hints/tutorial_controller.h"
#include "tutorial_world.h"

namespace quillo::testing {
namespace {

// 100 frames make a second of game time. 0.01 has no exact binary form, so checkpoints lie a frame
// or two off the moment itself, such as 299 and 302 for 3 s, and don't hang on rounding.
constexpr double kFrame = 0.01;
using Happenings = std::vector<std::string>;

// Tutorial objects: inactive until their tutorial starts, each with a probe.
std::string tutorialObject(const char* name) {
    // Inactive at load, the probe records nothing until the object is switched on. "gone" comes
    // from onDestroy, so merely hiding the object would not produce it.
    return std::string(R"({"name": ")") + name + R"(", "active": false, "components": [{"type": "ShowProbe"}]})";
}

// tutorialsJson must be a complete JSON array. A, B and C exist in every level; those that no
// tutorial shows stay inactive and leave no events.
std::string level(const std::string& tutorialsJson) {
    return "[" + tutorialObject("A") + "," + tutorialObject("B") + "," + tutorialObject("C") +
           R"(, {"name": "Watch", "components": [{"type": "Watched"}]},
              {"name": "Tutorials", "components": [{"type": "TutorialController", "tutorials": )" +
           tutorialsJson + "}]}]";
}

// A member of the watched behaviour, as a property reference.
std::string member(const char* field) {
    // The path and type pick the behaviour; the field must be one registered for Watched: ready,
    // mood or count.
    return std::string(R"({"target": {"path": "Watch", "type": "Watched"}, "field": ")") + field + "\"}";
}

TEST(Tutorials, FixedTimesCountGameTimeFromTheSceneStartAndStandStillWhilePaused) {
    struct Checkpoint {
        // Frames count from the load, not from the last checkpoint, so they must rise within a
        // case: the loop below only steps forward.
        int frame;            // frames stepped since the scene loaded
        Happenings expected;  // everything that happened by then
    };
    struct Case {
        const char* label;
        const char* tutorials;
        int pauseFrom, pauseFrames;  // frames at time scale 0, from frame pauseFrom on
        std::vector<Checkpoint> checkpoints;
    };
    // A paused frame counts as a frame but adds no game time. With a pause of 100 frames from
    // frame 50, frame 302 stands at 2.02 s, so a tutorial starting at 2 s is shown by then, and at
    // frame 402 (3.02 s) it has ended. With 50 frames paused from frame 20, frame 149 is still at
    // 0.99 s and frame 152 at 1.02 s.
    const Case cases[] = {
        {"start 0, duration 3: shown at the start, gone 3 s later",
         R"([{"startTime": 0, "duration": 3, "tutorialObjects": ["A"]}])", 0, 0,
         {{1, {"shown:A"}}, {299, {"shown:A"}}, {302, {"shown:A", "gone:A"}}}},
        {"two records at 0: both start, neither skipped",
         R"([{"startTime": 0, "duration": 1, "tutorialObjects": ["A"]},
             {"startTime": 0, "duration": 2, "tutorialObjects": ["B", "C"]}])", 0, 0,
         {{1, {"shown:A", "shown:B", "shown:C"}},
          {102, {"shown:A", "shown:B", "shown:C", "gone:A"}},
          {202, {"shown:A", "shown:B", "shown:C", "gone:A", "gone:B", "gone:C"}}}},
        {"start 2: appears 2 s after the start", R"([{"startTime": 2, "duration": 1, "tutorialObjects": ["A"]}])", 0, 0,
         {{199, {}}, {202, {"shown:A"}}, {299, {"shown:A"}}, {302, {"shown:A", "gone:A"}}}},
        {"start 2 with a pause of 1 s: appears a second later", R"([{"startTime": 2, "duration": 1, "tutorialObjects": ["A"]}])",
         50, 100, {{202, {}}, {299, {}}, {302, {"shown:A"}}, {402, {"shown:A", "gone:A"}}}},
        {"a pause while shown delays the end", R"([{"startTime": 0, "duration": 1, "tutorialObjects": ["A"]}])", 20, 50,
         {{102, {"shown:A"}}, {149, {"shown:A"}}, {152, {"shown:A", "gone:A"}}}},
    };
    for (const Case& c : cases) {
        TutorialWorld t(std::string("tut-fixed") + std::to_string(&c - cases));
        t.open(level(c.tutorials));
        int frame = 0;
        for (const Checkpoint& cp : c.checkpoints) {
            for (; frame < cp.frame; ++frame) {
                // The pause is half-open: it includes pauseFrom but not pauseFrom + pauseFrames,
                // so 0, 0 means no pause.
                bool paused = frame >= c.pauseFrom && frame < c.pauseFrom + c.pauseFrames;
                // Set before the step, so that it governs the frame about to run.
                t.world().setTimeScale(paused ? 0.0 : 1.0);
                t.world().step(kFrame);
            }
            EXPECT_EQ(t.happenings(), cp.expected) << c.label << ", frame " << cp.frame;
        }
    }
}

TEST(Tutorials, StatusBasedTutorialsStartAndEndInTheFrameTheirMemberTakesItsValue) {
    // Values are given as text for all three kinds of member: "True" for the flag, "3" for the
    // number and the registered name "Busy" for the enumeration.
    const std::string tutorials = std::string("[") +
        // 0: starts when ready is True, ends when mood is Busy.
        R"({"startCondition": "BasedOnObjectStatus", "startConditionObjectProperty": )" + member("ready") +
        R"(, "startConditionvalue": "True", "endCondition": "BasedOnObjectStatus", "endConditionObjectProperty": )" +
        member("mood") + R"(, "endConditionvalue": "Busy", "tutorialObjects": ["A"]},)" +
        // 1: starts and ends on the same member and value: shown and removed in one frame.
        R"({"startCondition": "BasedOnObjectStatus", "startConditionObjectProperty": )" + member("count") +
        R"(, "startConditionvalue": "3", "endCondition": "BasedOnObjectStatus", "endConditionObjectProperty": )" +
        member("count") + R"(, "endConditionvalue": "3", "tutorialObjects": ["B"]},)" +
        // 2: starts on an enumeration value, ends on a value the member never takes.
        R"({"startCondition": "BasedOnObjectStatus", "startConditionObjectProperty": )" + member("mood") +
        R"(, "startConditionvalue": "Busy", "endCondition": "BasedOnObjectStatus", "endConditionObjectProperty": )" +
        member("mood") + R"(, "endConditionvalue": "busy", "tutorialObjects": ["C"]}])";
    TutorialWorld t("tut-status");
    t.open(level(tutorials));
    // The members' first values (false, Calm, 0) meet none of the start conditions, so nothing may
    // happen yet.
    for (int i = 0; i < 5; ++i) t.world().step(kFrame);
    EXPECT_EQ(t.happenings(), Happenings{});
    auto& watched = t.at<Watched>("Watch");
    // Steps build on each other: each changes the same behaviour, runs one frame and expects the
    // whole history so far, so their order matters.
    struct Step {
        const char* label;
        void (*change)(Watched&);
        Happenings expected;
    };
    const Step steps[] = {
        {"ready: A shown that frame", [](Watched& w) { w.ready = true; }, {"shown:A"}},
        {"count 2: nothing", [](Watched& w) { w.count = 2; }, {"shown:A"}},
        {"count 3: B shown and removed in one frame", [](Watched& w) { w.count = 3; },
         {"shown:A", "shown:B", "gone:B"}},
        {"mood Busy: A ends, C starts", [](Watched& w) { w.mood = Mood::Busy; },
         {"shown:A", "shown:B", "gone:B", "shown:C", "gone:A"}},
        {"ready again, count 4: ended tutorials never come back",
         [](Watched& w) {
             // Leaves the start values of A and B, so that the next entry can take them afresh.
             w.ready = false;
             w.count = 4;
         },
         {"shown:A", "shown:B", "gone:B", "shown:C", "gone:A"}},
        {"mood Calm and ready: nothing starts again",
         [](Watched& w) {
             // ready and count return to the start values of A and B. A controller that still
             // watched ended tutorials would show them again here.
             w.mood = Mood::Calm;
             w.ready = true;
             w.count = 3;
         },
         {"shown:A", "shown:B", "gone:B", "shown:C", "gone:A"}},
    };
    for (const Step& s : steps) {
        s.change(watched);
        t.world().step(kFrame);
        EXPECT_EQ(t.happenings(), s.expected) << s.label;
    }
    // C's end value differs in case only: it stays shown until the scene ends.
    for (int i = 0; i < 100; ++i) t.world().step(kFrame);
    // C must exist and be active, while A must be gone from the world altogether, not just hidden.
    ASSERT_NE(t.world().find("C"), nullptr);
    EXPECT_TRUE(t.world().find("C")->activeSelf());
    EXPECT_EQ(t.world().find("A"), nullptr);
    auto& controller = t.at<TutorialController>("Tutorials");
    EXPECT_TRUE(controller.waiting().empty());
    ASSERT_EQ(controller.shown().size(), 1u);
    // shown() refers to the records inside tutorials by address, so adding or moving records while
    // one is shown could invalidate it.
    EXPECT_EQ(controller.shown()[0], &controller.tutorials[2]);
}

TEST(Tutorials, AWatchedMemberThatIsGoneOrUnsetNeverMeetsItsCondition) {
    // A's record names no member to read, so it can never start. B starts in the first frame
    // because ready begins as false, and would end once ready became true.
    const std::string tutorials = std::string("[") +
        R"({"startCondition": "BasedOnObjectStatus", "startConditionvalue": "", "tutorialObjects": ["A"]},)" +
        R"({"startCondition": "BasedOnObjectStatus", "startConditionObjectProperty": )" + member("ready") +
        R"(, "startConditionvalue": "False", "endCondition": "BasedOnObjectStatus", "endConditionObjectProperty": )" +
        member("ready") + R"(, "endConditionvalue": "True", "tutorialObjects": ["B"]}])";
    TutorialWorld t("tut-gone");
    t.open(level(tutorials));
    t.world().step(kFrame);
    EXPECT_EQ(t.happenings(), (Happenings{"shown:B"}));
    // The watched behaviour goes: B's end can no longer be read, so B stays.
    t.world().destroy(*t.world().find("Watch"));
    for (int i = 0; i < 10; ++i) t.world().step(kFrame);
    EXPECT_EQ(t.happenings(), (Happenings{"shown:B"}));
}

TEST(Tutorials, NoTutorialIsShownInAHintRun) {
    const std::string tutorials = "[" +
        std::string(R"({"startTime": 0, "duration": 1, "tutorialObjects": ["A"]},)") +
        R"({"startTime": 0.5, "duration": 1, "tutorialObjects": ["B"]},)" +
        R"({"startCondition": "BasedOnObjectStatus", "startConditionObjectProperty": )" + member("ready") +
        R"(, "startConditionvalue": "False", "duration": 5, "tutorialObjects": ["C"]}])";
    // The hint run goes first. Its mode is static, and TutorialWorld resets it on construction and
    // destruction, so the ordinary run after it must not inherit it.
    for (bool hintRun : {true, false}) {
        TutorialWorld t(std::string("tut-hint-") + (hintRun ? "on" : "off"));
        t.open(level(tutorials), hintRun);
        // 1.2 s of game time: enough for A to end at 1 s, but not for B, due at 1.5 s, or C, which
        // lasts 5 s.
        for (int i = 0; i < 120; ++i) t.world().step(kFrame);
        if (hintRun) {
            EXPECT_EQ(t.happenings(), Happenings{});
            // The objects are still in the world, only never activated: a hint run doesn't destroy
            // them.
            for (const char* name : {"A", "B", "C"}) EXPECT_FALSE(t.world().find(name)->activeSelf()) << name;
            // The records are dropped, not held back, so none can start later in the run.
            EXPECT_TRUE(t.at<TutorialController>("Tutorials").waiting().empty());
        } else {
            // The same level outside a hint run shows all three.
            EXPECT_EQ(t.happenings(), (Happenings{"shown:A", "shown:C", "shown:B", "gone:A"}));
        }
    }
}

}  // namespace
}  // namespace quillo::testing
