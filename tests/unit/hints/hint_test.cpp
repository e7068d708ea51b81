/*
 * Checks that a Hint runs its recorded steps at the right moments on the world's clock.
 * StartExcute starts playback, and each entry of Functions then runs once when the delay with the
 * same index, in milliseconds, has passed since that start. In the scene files a HintStarter
 * starts the hint, and a StepRecorder keeps the label and time of each step for comparison. The
 * clock moves only when a test steps it, so the checks fall between chosen frames.
 */
#include <gtest/gtest.h>

#include "../core/test_world.h"
#include "hint_test_types.h"

namespace quillo::testing {
namespace {

// Checkpoints lie half a frame away from any delay: the clock sums float frame times.
constexpr double kFrame = 0.01;

class HintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // CurrentHint is static and shared by all tests in the process, so a hint from an earlier
        // test must not be left in it.
        Hint::CurrentHint.reset();
        files.buildList(R"(["Level1", "Level2", "Empty"])");
        // The starter comes first in the file, as the level controller's object may.
        for (const char* name : {"Level1", "Level2"})
            files.scene(name, R"({"objects": [
                {"name": "Manager", "components": [{"type": "HintStarter"}]},
                {"name": "Recorder", "components": [{"type": "StepRecorder"}]},
                {"name": "Script", "components": [{"type": "Hint", "delayTime": [250],
                  "Functions": [{"target": {"path": "Recorder", "type": "StepRecorder"}, "operation": "Mark", "args": ["scene step"]}]}]}
            ]})");
        files.scene("Empty", R"({"objects": [{"name": "Ground"}]})");
        w.open();
    }
    // Looked up on each call, because loading a scene replaces the object and a kept reference
    // would dangle.
    StepRecorder& recorder() { return *w.world->find("Recorder")->getComponent<StepRecorder>(); }
    Hint& script() { return *w.world->find("Script")->getComponent<Hint>(); }
    // Steps whole frames as long as the clock stays at or below `time`.
    void runUntil(double time) {
        while (w.world->time() + kFrame < time) w.world->step(kFrame);
    }

    TestContent files{"hint"};
    TestWorld w{files, registerHintTestTypes};
};

TEST_F(HintTest, EachSceneStartsItsOwnHintAndTheStepRunsAtItsDelay) {
    for (const char* scene : {"Level1", "Level2"}) {
        ASSERT_TRUE(w.world->loadSceneNow(scene));
        // The starter stands before the hint in the file and still has to find it, so the hint
        // must have registered before the start hooks run.
        w.run(1, kFrame);  // start hooks: the starter sees this scene's hint and starts it
        // Read after the frame that started the hint, as the delay is measured from that point.
        double start = w.world->time();
        auto* starter = w.world->find("Manager")->getComponent<HintStarter>();
        EXPECT_EQ(starter->sawAtStart.get(), &script()) << scene;
        // runUntil stops at the last whole frame below its target: here about 0.24 after the
        // start, and for 0.255 about 0.25, the first frame in which the step is due.
        runUntil(start + 0.245);
        EXPECT_TRUE(recorder().marks.empty()) << scene;
        runUntil(start + 0.255);
        ASSERT_EQ(recorder().labels(), std::vector<std::string>{"scene step"}) << scene;
        EXPECT_GE(recorder().marks[0].time - start, 0.25 - 1e-6);
    }
}

TEST_F(HintTest, PlaybackRunsEachEntryOnceAtItsOwnDelayFromTheStart) {
    struct Checkpoint {
        double time;  // seconds after StartExcute
        std::vector<std::string> ran;
    };
    // One playback: the delays by index, how many entries to add, and the labels that must have
    // run by each checkpoint.
    struct Case {
        const char* label;
        std::vector<float> delays;
        int entries;
        std::vector<Checkpoint> checkpoints;
    };
    // In the first row e1 is due at 0.2 s and e0 at 0.5 s. If delays were added up, e1 would wait
    // until 0.7 s and the check at 0.205 would fail.
    const Case cases[] = {
        {"delays count from the start, not the previous step", {500, 200}, 2,
         {{0.195, {}}, {0.205, {"e1"}}, {0.495, {"e1"}}, {0.505, {"e1", "e0"}}, {3, {"e1", "e0"}}}},
        {"a long delay", {1500}, 1, {{1.495, {}}, {1.505, {"e0"}}}},
        {"too few delays: only entries with a delay run", {100, 50}, 4, {{5, {"e1", "e0"}}}},
        {"delays beyond the entries are ignored", {100, 50, 10}, 1, {{5, {"e0"}}}},
        {"equal delays run in index order", {300, 300}, 2, {{0.295, {}}, {0.305, {"e0", "e1"}}}},
        {"no entries", {100}, 0, {{2, {}}}},
    };
    for (const Case& c : cases) {
        // Loading the empty scene drops the previous row's object, so its hint cannot add steps to
        // this one.
        ASSERT_TRUE(w.world->loadSceneNow("Empty"));
        SceneObject& obj = w.world->createObject("Hinted");
        auto& rec = obj.addComponent<StepRecorder>();
        auto& hint = obj.addComponent<Hint>();
        hint.delayTime = c.delays;
        // The index goes into the label, which lets the loop below find the delay that belongs to
        // each mark.
        for (int i = 0; i < c.entries; ++i) hint.Functions.add(rec, "Mark", Json::array({"e" + std::to_string(i)}));
        double start = w.world->time();
        hint.StartExcute();
        for (const Checkpoint& cp : c.checkpoints) {
            runUntil(start + cp.time);
            EXPECT_EQ(rec.labels(), cp.ran) << c.label << " at " << cp.time;
        }
        for (auto& mark : rec.marks) {
            size_t index = std::stoul(mark.label.substr(1));
            double due = c.delays[index] / 1000.0;
            // A step may run up to one frame late but not early: with 500 ms and frames of 0.01 s,
            // between 0.50 and 0.51 s. The small margin absorbs rounding in the summed frame
            // times.
            EXPECT_GE(mark.time - start, due - 1e-6) << c.label << " " << mark.label;
            EXPECT_LT(mark.time - start, due + kFrame + 1e-6) << c.label << " " << mark.label;
        }
    }
    // Too few or too many delays are accepted without a message.
    EXPECT_TRUE(w.log.entries().empty());
}

TEST_F(HintTest, PlaybackStandsStillWhileTimeIsFrozen) {
    ASSERT_TRUE(w.world->loadSceneNow("Level1"));
    w.world->setTimeScale(0);
    // Two seconds of frames pass, far beyond the 250 ms delay, while the clock stands at 0. The
    // checkpoints below can therefore count from 0.
    w.run(200, kFrame);
    EXPECT_TRUE(recorder().marks.empty());
    EXPECT_EQ(w.world->time(), 0);
    w.world->setTimeScale(1);
    runUntil(0.245);
    EXPECT_TRUE(recorder().marks.empty());
    runUntil(0.255);
    EXPECT_EQ(recorder().labels(), std::vector<std::string>{"scene step"});
}

TEST_F(HintTest, PlaybackEndsWithItsScene) {
    ASSERT_TRUE(w.world->loadSceneNow("Level1"));
    w.run(1, kFrame);
    ASSERT_TRUE(w.world->loadSceneNow("Empty"));
    EXPECT_FALSE(Hint::CurrentHint) << "the unloaded scene's hint reads as absent";
    // Runs past the 0.25 s at which the step was due. Its recorder went with the scene, so the
    // empty log is what shows that nothing was reported for it.
    runUntil(1);
    EXPECT_TRUE(w.log.entries().empty());
}

}  // namespace
}  // namespace quillo::testing
