/*
 * Drives the world's frame loop and checks the order of hooks, fixed physics steps, deferred
 * destruction, scene changes and timed calls. Each fixture writes its content files, opens the
 * world on them and then advances time by hand with run, whose default frame is a sixtieth of a
 * second. The first fixture reads what Probe leaves in the shared hook trace, which is emptied
 * again before each phase a test compares in full. The second uses Waiter, which stamps game time
 * on its steps so that waits can be checked against frame counts.
 */
#include <gtest/gtest.h>

#include "core/behaviour.h"
#include "core/routine.h"
#include "probe.h"
#include "test_world.h"

namespace quillo::testing {
namespace {

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The trace is static and outlives a test, so hooks left by an earlier one would head this
        // test's list.
        hookTrace().clear();
        files.buildList(R"(["Main", "Other"])");
        files.scene("Main", R"({"objects": [
            {"name": "A", "components": [{"type": "Probe"}],
             "children": [{"name": "A1", "components": [{"type": "Probe"}]}]},
            {"name": "B", "active": false, "components": [{"type": "Probe"}]},
            {"name": "C", "components": [{"type": "Probe"}]}
        ]})");
        files.scene("Other", R"({"objects": [{"name": "D", "components": [{"type": "Probe"}]}]})");
        w.open();
    }
    // Must stay declared ahead of w, which is constructed from it: members are built in
    // declaration order.
    TestContent files{"frame"};
    TestWorld w{files, registerProbe};
    // The path must name an object that find still returns and that carries a Probe, as neither is
    // checked. The reference dies with the object, so ask again after a load.
    Probe& probe(const char* path) { return *w.world->find(path)->getComponent<Probe>(); }
};

// B is inactive in the file and so leaves no entry at load. All starts come before the first frame
// hook, rather than each object starting and running in turn.
TEST_F(FrameLoopTest, CreatesDepthFirstBeforeAnyStartAndStartsBeforeFirstFrame) {
    ASSERT_TRUE(w.world->loadSceneNow("Main"));
    EXPECT_EQ(hookTrace(), (std::vector<std::string>{"A.create", "A.enable", "A1.create", "A1.enable", "C.create",
                                                     "C.enable"}));
    hookTrace().clear();
    w.run(1);
    EXPECT_EQ(hookTrace(), (std::vector<std::string>{"A.start", "A1.start", "C.start", "A.frame", "A1.frame",
                                                     "C.frame"}));
    // An object inactive at load is created when first switched on and started before its next frame.
    hookTrace().clear();
    w.world->find("B")->setActive(true);
    EXPECT_EQ(hookTrace(), (std::vector<std::string>{"B.create", "B.enable"}));
    hookTrace().clear();
    w.run(1);
    EXPECT_EQ(hookTrace(), (std::vector<std::string>{"B.start", "B.frame"}));
}

TEST_F(FrameLoopTest, PhysicsStepsFollowTheScaledAccumulator) {
    ASSERT_TRUE(w.world->loadSceneNow("Main"));
    struct Case {
        double dt;
        float scale;
        int frames;
        int steps;
        double clock;
    };
    // Physics advances in steps of 0.02 s of scaled time. Sixty frames of 1/60 s make 1 s and 50
    // steps; scale 0 makes none. A frame of 0.5 s counts as only 1/3 s, which holds 16 whole
    // steps. Eight frames of 0.01 s at half scale make 0.04 s and 2 steps.
    for (Case c : {Case{1.0 / 60, 1, 60, 50, 1.0}, Case{1.0 / 60, 0, 30, 0, 0.0}, Case{0.5, 1, 1, 16, 1.0 / 3},
                   Case{0.01, 0.5, 8, 2, 0.04}}) {
        // The reload brings a new Probe, so physicsSteps counts from zero in each case.
        ASSERT_TRUE(w.world->loadSceneNow("Main"));
        w.world->setTimeScale(c.scale);
        double before = w.world->time();
        w.run(c.frames, c.dt);
        EXPECT_EQ(probe("A").physicsSteps, c.steps) << "dt " << c.dt << " scale " << c.scale;
        EXPECT_NEAR(w.world->time() - before, c.clock, 1e-5);
    }
}

TEST_F(FrameLoopTest, DeferredDestroyTakesEffectAtEndOfFrameAndRefsGoAbsent) {
    ASSERT_TRUE(w.world->loadSceneNow("Main"));
    // A Ref turns false once its target is gone, where a raw pointer would dangle. A1 is watched
    // because it must go along with its parent A.
    Ref<Probe> ref(&probe("A/A1"));
    Ref<SceneObject> objRef(w.world->find("A"));
    w.world->destroy(*w.world->find("A"));
    EXPECT_TRUE(ref) << "destroy waits for the end of the frame";
    EXPECT_EQ(w.world->find("A"), nullptr) << "a doomed object is no longer found";
    w.run(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_NE(std::find(hookTrace().begin(), hookTrace().end(), "A1.destroy"), hookTrace().end());
}

TEST_F(FrameLoopTest, PersistentObjectsSurviveSceneLoads) {
    ASSERT_TRUE(w.world->loadSceneNow("Main"));
    w.world->makePersistent(*w.world->find("A/A1"));  // the whole root goes along
    ASSERT_TRUE(w.world->loadScene("Other"));
    w.run(1);
    EXPECT_EQ(w.world->sceneName(), "Other");
    EXPECT_NE(w.world->find("A/A1"), nullptr);
    EXPECT_NE(w.world->find("D"), nullptr);
    EXPECT_EQ(w.world->find("C"), nullptr);
    EXPECT_FALSE(w.world->loadScene("Missing")) << "only scenes of the build list load";
    EXPECT_TRUE(w.log.contains("Scene 'Missing' is not in the build list"));
}

TEST_F(FrameLoopTest, AnImmediateLoadStillCarriesOutEarlierDestroys) {
    ASSERT_TRUE(w.world->loadSceneNow("Main"));
    // A persistent object outlives the load itself, so only the destroy asked for earlier can make
    // the Ref go absent.
    w.world->makePersistent(*w.world->find("C"));
    Ref<SceneObject> doomed(w.world->find("C"));
    w.world->destroy(*doomed);
    ASSERT_TRUE(w.world->loadSceneNow("Other"));
    EXPECT_FALSE(doomed);
}

TEST_F(FrameLoopTest, ReloadMakesFreshObjects) {
    ASSERT_TRUE(w.world->loadSceneNow("Main"));
    w.run(1);
    Probe* before = &probe("C");
    // A mark that no fresh Probe carries: a reused component would still show 42. After the reload
    // only old may be asked, as before then points to a destroyed object.
    before->count = 42;
    Ref<Probe> old(before);
    ASSERT_TRUE(w.world->loadScene(w.world->sceneIndex()));
    w.run(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(probe("C").count, 0);
    EXPECT_EQ(w.world->sceneName(), "Main");
}

// --- routines and delayed calls ------------------------------------------------------------

class Waiter : public Behaviour {
public:
    std::vector<std::pair<std::string, double>> marks;
    // Runs up to the co_await with the first mark made; the second is added only if the scheduler
    // resumes it.
    Routine twoSteps(double seconds) {
        marks.emplace_back("first", world().time());
        co_await wait(seconds);
        marks.emplace_back("second", world().time());
    }
    void Ping() { marks.emplace_back("ping", world().time()); }
};

void registerWaiter(Registry& r) {
    registerProbe(r);
    r.component<Waiter>("Waiter").base<Behaviour>().op("Ping", &Waiter::Ping);
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.buildList(R"(["Main"])");
        files.scene("Main", R"({"objects": [{"name": "W", "components": [{"type": "Waiter"}]}]})");
        w.open();
        ASSERT_TRUE(w.world->loadSceneNow("Main"));
        w.run(1);
        waiter = w.world->find("W")->getComponent<Waiter>();
    }
    TestContent files{"routine"};
    TestWorld w{files, registerWaiter};
    Waiter* waiter = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndTheWaitCountsGameTime) {
    double start = w.world->time();
    waiter->startRoutine(waiter->twoSteps(1.5));
    ASSERT_EQ(waiter->marks.size(), 1u) << "first step runs before the starter's next statement";
    // 89 frames make about 1.483 s, just short of 1.5; the 90th reaches it.
    w.run(89);
    EXPECT_EQ(waiter->marks.size(), 1u);
    w.run(1);
    ASSERT_EQ(waiter->marks.size(), 2u) << "resumes in the first frame at or past the wait";
    EXPECT_NEAR(waiter->marks[1].second - start, 1.5, 1e-6);
}

TEST_F(RoutineTest, WaitsStandStillAtTimeScaleZeroAndEndWithTheirBehaviour) {
    waiter->startRoutine(waiter->twoSteps(0.1));
    w.world->setTimeScale(0);
    // At normal scale these frames would be 2 s, far past the wait of 0.1 s. Back at scale 1 the
    // wait needs 6 frames, and the seventh leaves room for rounding.
    w.run(120);
    EXPECT_EQ(waiter->marks.size(), 1u);
    w.world->setTimeScale(1);
    w.run(7);
    EXPECT_EQ(waiter->marks.size(), 2u);

    waiter->startRoutine(waiter->twoSteps(0.1));
    // One, not two: the routine that ran to its end above is no longer counted.
    EXPECT_EQ(w.world->scheduler().countFor(*waiter), 1);
    Ref<Waiter> gone(waiter);
    w.world->destroyImmediate(*w.world->find("W"));
    EXPECT_FALSE(gone);
    w.run(20);  // nothing resumes into a destroyed behaviour (ASan would tell)
}

TEST_F(RoutineTest, DelayedCallsFireByNameAndCanBeCancelled) {
    waiter->invoke("Ping", 0.25f);
    waiter->invoke("Ping", 1.0f);
    EXPECT_TRUE(waiter->isInvoking("Ping"));
    // 15 frames make 0.25 s, enough for the first call only. The one due at 1 s is then cancelled,
    // and 90 more frames run well past its time.
    w.run(15);
    ASSERT_EQ(waiter->marks.size(), 1u);
    waiter->cancelInvoke("Ping");
    EXPECT_FALSE(waiter->isInvoking("Ping"));
    w.run(90);
    EXPECT_EQ(waiter->marks.size(), 1u);
}

}  // namespace
}  // namespace quillo::testing
