/*
 * Drives the shutter, scene loader, timer and menu frame by frame in small worlds built from
 * inline JSON. A test opens a scene, calls an operation, advances a set number of frames (1/60 s
 * unless given) and looks at objects, the log or the scene name. Many frame counts sit right
 * beside the moment something is due, so they depend on the durations in the JSON or on the
 * defaults. Tally's list of calls shows which shutter and menu actions ran, and in what order.
 */
#include <gtest/gtest.h>

#include "level/handle_controller.h"
#include "level/level_loader.h"
#include "level/menu.h"
#include "level/timer.h"
#include "level/visability_controller.h"
#include "level_test_world.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/sprite.h"

namespace quillo::testing {
namespace {

// AnimationTime 0.5 is 30 frames of 1/60 s. Opened notes A and Closed notes B, so the letters tell
// which list ran first.
const char* kShutterScene = R"([
  {"name": "Tally", "components": [{"type": "Tally"}]},
  {"name": "Shutter", "components": [{"type": "HandleController", "UpperHandle": "Shutter/Upper",
     "LowerHandle": "Shutter/Lower", "Loading": "Shutter/Loading", "UpperTweenEndPosition": [0, 10],
     "LowerTweenEndPosition": [0, -10], "AnimationTime": 0.5,
     "Opened": [{"target": {"path": "Tally", "type": "Tally"}, "operation": "A"}],
     "Closed": [{"target": {"path": "Tally", "type": "Tally"}, "operation": "B"}]}],
   "children": [{"name": "Upper"}, {"name": "Lower"}, {"name": "Loading", "active": false}]}
])";

struct ShutterTest : ::testing::Test {
    LevelTestWorld t{"shutter"};
    HandleController& shutter() { return *t.at<HandleController>("Shutter"); }
    std::vector<std::string>& calls() { return t.at<Tally>("Tally")->calls; }
    bool loadingShown() { return t.world().find("Shutter/Loading")->activeSelf(); }
};

TEST_F(ShutterTest, TwoOpensGiveOneOpenedRunAndACloseAfterAnOpenRunsEverythingInOrder) {
    t.open(kShutterScene);
    PositionTween* upper = shutter().upperTween();
    ASSERT_NE(upper, nullptr);
    EXPECT_FALSE(upper->enabled());  // made switched off
    shutter().Open();
    shutter().Open();
    // 29 frames are 0.483 s, just short of 0.5; two more make 0.517 s. Frame 30 itself is stepped
    // over, since rounding in the summed time could tip it either way.
    t.frames(29);
    EXPECT_TRUE(calls().empty());
    t.frames(2);
    EXPECT_EQ(calls(), std::vector<std::string>{"A"});
    EXPECT_NEAR(t.world().find("Shutter/Upper")->transform().localPosition().y, 10, 1e-4);
    EXPECT_NEAR(t.world().find("Shutter/Lower")->transform().localPosition().y, -10, 1e-4);
    t.frames(30);
    EXPECT_EQ(calls(), std::vector<std::string>{"A"});
    EXPECT_FALSE(loadingShown());

    shutter().Close();
    t.frames(31);
    // The second A comes from the close: its finish runs the Opened list again before the Closed
    // one.
    EXPECT_EQ(calls(), (std::vector<std::string>{"A", "A", "B"}));
    EXPECT_TRUE(loadingShown());
    EXPECT_NEAR(t.world().find("Shutter/Upper")->transform().localPosition().y, 0, 1e-4);

    // Opened again after a close: the closing registrations run too.
    t.world().find("Shutter/Loading")->setActive(false);
    // Loading was just hidden by hand, so finding it shown afterwards proves that this opening ran
    // the close's part as well.
    shutter().Open();
    t.frames(31);
    EXPECT_EQ(calls(), (std::vector<std::string>{"A", "A", "B", "A", "B"}));
    EXPECT_TRUE(loadingShown());
}

TEST_F(ShutterTest, TheShutterStandsStillWhileTimeIsFrozen) {
    t.open(kShutterScene);
    shutter().Open();
    t.world().setTimeScale(0);
    // 120 frames are four times the animation's length, yet none of them may count while the time
    // scale is 0.
    t.frames(120);
    EXPECT_TRUE(calls().empty());
    t.world().setTimeScale(1);
    t.frames(31);
    EXPECT_EQ(calls(), std::vector<std::string>{"A"});
}

TEST(LevelLoaderTest, LoadsInTheFirstFrameAtOrPastItsDelay) {
    struct Case {
        double dt;
        int framesBefore;  // frames that pass without a load
    };
    // The scene gives no delay, so the loader's default applies, and the rows fit 0.5 s. With dt
    // 0.1 four frames reach 0.4 and the fifth loads; with dt 0.3 the first reaches 0.3 and the
    // second loads at 0.6, past the delay.
    const Case cases[] = {{1.0 / 60, 29}, {0.1, 4}, {0.125, 3}, {0.3, 1}, {0.02, 24}};
    for (const Case& c : cases) {
        LevelTestWorld t("loader");
        t.open(R"([{"name": "L", "components": [{"type": "LevelLoader", "SceneName": "Other"}]}])");
        LevelLoader* loader = t.at<LevelLoader>("L");
        loader->LoadLevel();
        t.frames(c.framesBefore, c.dt);
        EXPECT_EQ(t.world().sceneName(), "Main") << c.dt;
        t.frames(1, c.dt);
        EXPECT_EQ(t.world().sceneName(), "Other") << c.dt;
    }
}

TEST(LevelLoaderTest, AReArmedLoaderLoadsInTheNextFrameAndFrozenTimeHoldsIt) {
    LevelTestWorld t("loader-again");
    t.open(R"([{"name": "L", "components": [{"type": "LevelLoader", "SceneName": "Main", "delay": 0.5}]},
               {"name": "Keep"}])");
    // Keep must survive the scene change, because its loader is used again after Other has
    // replaced Main.
    t.world().makePersistent(*t.world().find("Keep"));
    t.world().find("Keep")->addComponent<LevelLoader>().SceneName = "Other";
    LevelLoader* loader = t.world().find("Keep")->getComponent<LevelLoader>();
    loader->LoadLevel();
    t.world().setTimeScale(0);
    t.frames(100);
    EXPECT_EQ(t.world().sceneName(), "Main");
    t.world().setTimeScale(1);
    // The 100 frozen frames counted for nothing, so the delay is served here: 30 frames of 1/60 s.
    t.frames(30);
    EXPECT_EQ(t.world().sceneName(), "Other");
    EXPECT_FALSE(loader->armed());
    loader->SceneName = "Main";
    loader->LoadLevel();
    // One frame is enough this time: re-arming does not start the delay over.
    t.frames(1);
    EXPECT_EQ(t.world().sceneName(), "Main");
}

TEST(LevelLoaderTest, AMissingSceneGoesBackToTheLevelMenuOrStaysWhenThatIsMissingToo) {
    LevelTestWorld t("loader-missing");
    t.files.scene("QuilloLevels", R"({"objects": []})");
    // Level9 is in the build list but has no scene file, while QuilloLevels has both, so the
    // fallback can load.
    t.open(R"([{"name": "L", "components": [{"type": "LevelLoader", "SceneName": "Level9", "delay": 0}]}])",
           R"(["Main", "Other", "QuilloLevels", "Level9"])");
    t.at<LevelLoader>("L")->LoadLevel();
    t.frames(1);
    EXPECT_EQ(t.world().sceneName(), "QuilloLevels");
    EXPECT_EQ(t.log().count("Scene 'Level9' is not in the content; back to the level menu \"QuilloLevels\""), 1);

    LevelTestWorld u("loader-nomenu");
    // Neither Nowhere nor QuilloLevels exists in this world, so the load and its fallback both
    // fail; Main stays and the last log entry is an error.
    u.open(R"([{"name": "L", "components": [{"type": "LevelLoader", "SceneName": "Nowhere", "delay": 0}]}])");
    u.at<LevelLoader>("L")->LoadLevel();
    u.frames(2);
    EXPECT_EQ(u.world().sceneName(), "Main");
    EXPECT_EQ(u.log().entries().back().level, LogLevel::Error);
}

struct TimerTest : ::testing::Test {
    LevelTestWorld t{"timer"};
    void SetUp() override {
        t.open(R"([{"name": "Bar", "components": [{"type": "UiSprite"}]},
                   {"name": "Timer", "components": [{"type": "Timer", "TotalTime": 60, "Foreground": "Bar"}]}])");
    }
    Timer& timer() { return *t.at<Timer>("Timer"); }
    float fill() { return t.at<UiSprite>("Bar")->fillAmount; }
};

TEST_F(TimerTest, TheBarDrainsOverTheTotalTimeAndStopsAtTheEnd) {
    t.frames(1);
    EXPECT_GT(fill(), 0.99f);
    // With the frame above this makes 1800 frames, 30 s of 60, hence half a bar.
    t.frames(30 * 60 - 1);
    EXPECT_NEAR(fill(), 0.5f, 1e-3);
    EXPECT_TRUE(timer().running());
    int frames = 0;
    // About 1800 frames are left; the cap of 2000 makes a timer that never ends fail the test
    // instead of hanging it.
    while (timer().running() && frames < 2000) {
        t.frames(1);
        ++frames;
    }
    EXPECT_FALSE(timer().running());
    EXPECT_EQ(fill(), 0);
    EXPECT_GE(timer().elapsedTime, 60);
    // The end is noticed on a frame, so the elapsed time may pass 60 by up to one frame, with a
    // little more for float rounding.
    EXPECT_LT(timer().elapsedTime, 60 + 1.0f / 60 + 1e-4f);
    float stoppedAt = timer().elapsedTime;
    t.frames(60);
    EXPECT_EQ(timer().Current(), stoppedAt);
}

TEST_F(TimerTest, StopBeginAndReset) {
    t.frames(120);
    timer().Stop();
    float held = timer().elapsedTime;
    t.frames(30);
    EXPECT_EQ(timer().elapsedTime, held);
    float drained = fill();
    EXPECT_LT(drained, 1);

    timer().ResetTimer();  // on a stopped timer: full bar, zero, still stopped
    EXPECT_EQ(fill(), 1);
    EXPECT_EQ(timer().elapsedTime, 0);
    t.frames(10);
    EXPECT_FALSE(timer().running());
    EXPECT_EQ(timer().elapsedTime, 0);

    timer().Stop();
    // 0.3 is planted so that the refill shows. One frame after Begin the bar should be near 1 -
    // (1/60)/60 = 0.9997.
    t.at<UiSprite>("Bar")->setFillAmount(0.3f);
    timer().Begin();
    EXPECT_EQ(timer().elapsedTime, 0);
    t.frames(1);
    EXPECT_GT(fill(), 0.99f);  // refilled on the next frame
    EXPECT_TRUE(timer().running());
}

TEST(MenuTest, TheMenuOpensItsShutterAndRunsItsBackActionOnTheBackKey) {
    LevelTestWorld t("menu");
    t.open(R"([
      {"name": "Tally", "components": [{"type": "Tally"}]},
      {"name": "Shutter", "components": [{"type": "HandleController", "UpperHandle": "Shutter/Upper",
         "LowerHandle": "Shutter/Lower", "Loading": "Shutter/Loading",
         "Opened": [{"target": {"path": "Tally", "type": "Tally"}, "operation": "A"}]}],
       "children": [{"name": "Upper"}, {"name": "Lower"}, {"name": "Loading", "active": false}]},
      {"name": "Menu", "components": [{"type": "Menu", "handle": "Shutter",
         "BackAction": [{"target": {"path": "Tally", "type": "Tally"}, "operation": "B"}]}]},
      {"name": "Bare", "components": [{"type": "Menu", "handle": "Shutter"}]},
      {"name": "Panel", "components": [{"type": "VisabilityController"}]}
    ])");
    // The shutter gives no AnimationTime here, so these 35 frames have to cover its default.
    t.frames(35);
    auto& calls = t.at<Tally>("Tally")->calls;
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));  // both menus opened the one shutter: one run
    t.escape();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));  // the bare menu's empty list does nothing
    t.at<Menu>("Menu")->CloseHandle();
    t.frames(35);
    EXPECT_TRUE(t.world().find("Shutter/Loading")->activeSelf());

    auto* panel = t.at<VisabilityController>("Panel");
    panel->Hide();
    EXPECT_FALSE(t.world().find("Panel")->activeSelf());
    // Show is called on the component directly, so it has to work while its own object is
    // inactive.
    panel->Show();
    EXPECT_TRUE(t.world().find("Panel")->activeSelf());
}

}  // namespace
}  // namespace quillo::testing
