/*
 * Steps a position tween through counted frames and checks where its object stands, when the tween
 * switches itself off and how often its finish list runs. Sixty frames make one second of game
 * time, so the half-second way from y 0 to y 10 takes 30 frames. The tests register the finish
 * entry themselves, and the Recorder's hit count stands for completed runs.
 */
#include "platform/ui/position_tween.h"

#include <algorithm>

#include "ui_fixture.h"

namespace quillo::testing {
namespace {

const char* kTweenScene = R"([
  {"name": "Handle", "position": [0, 0], "components": [
    {"type": "PositionTween", "from": [0, 0], "to": [0, 10], "duration": 0.5, "enabled": false}]},
  {"name": "Rec", "components": [{"type": "Recorder"}]}
])";

class TweenTest : public UiTest {
protected:
    void SetUp() override { open(kTweenScene); }
    PositionTween& tween() { return get<PositionTween>("Handle"); }
    float y() { return world().find("Handle")->transform().localPosition().y; }
    int finishes() { return get<Recorder>("Rec").hits; }
};

TEST_F(TweenTest, PlaysForwardAndBackInGameTimeAndRunsItsFinishListEachTime) {
    Recorder& rec = get<Recorder>("Rec");
    run(10);
    EXPECT_FLOAT_EQ(y(), 0) << "switched off, it stays";

    // The scene opens the tween disabled, so this call has to switch it on as well as set its
    // direction.
    tween().PlayForward();
    // Registering twice, as repeated opens do, adds one entry.
    EXPECT_TRUE(tween().onFinished.addOnce(rec, "Hit"));
    EXPECT_FALSE(tween().onFinished.addOnce(rec, "Hit"));
    run(15);  // 0.25 s: half way
    EXPECT_NEAR(y(), 5, 0.01);
    EXPECT_EQ(finishes(), 0);

    world().setTimeScale(0);
    run(60);
    EXPECT_NEAR(y(), 5, 0.01) << "paused game time holds the tween";
    world().setTimeScale(1);

    // With the 15 frames before the pause this makes the full 30; the 60 paused frames count for
    // nothing.
    run(15);
    EXPECT_FLOAT_EQ(y(), 10);
    EXPECT_EQ(finishes(), 1);
    EXPECT_FALSE(tween().enabled()) << "a finished one-shot tween switches itself off";
    run(30);
    EXPECT_EQ(finishes(), 1);

    // Reverse from where it stands; the registration persists and runs again.
    tween().PlayReverse();
    // The way back takes 30 frames too. After 29 the object is one frame short of home, so the
    // list must not have run yet.
    run(29);
    EXPECT_GT(y(), 0);
    EXPECT_EQ(finishes(), 1);
    run(2);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_EQ(finishes(), 2);
}

TEST_F(TweenTest, ReversingMidwayTurnsBackFromThere) {
    tween().PlayForward();
    run(12);  // 0.2 s: y = 4
    tween().PlayReverse();
    // The 12 frames out need 12 back. After 11, one frame's way is left: 10 / 30 = 1/3.
    run(11);
    EXPECT_NEAR(y(), 1.0f / 3, 0.01);
    run(2);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_EQ(finishes(), 0) << "nothing was registered";
    EXPECT_FALSE(tween().enabled());
    // Rewound and played again, a camera move starts from `from`.
    tween().from = {0, 2, 0};
    tween().ResetToBeginning();
    EXPECT_FLOAT_EQ(y(), 2);
}

TEST_F(TweenTest, ThereAndBackRunsOutAndHomeOnceThenStopsAndFinishes) {
    Recorder& rec = get<Recorder>("Rec");
    tween().style = TweenStyle::ThereAndBack;
    tween().onFinished.addOnce(rec, "Hit");
    float furthest = 0;
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        tween().ResetToBeginning();
        tween().PlayForward();
        run(15);  // 0.25 s out
        EXPECT_NEAR(y(), 5, 0.01);
        // Out and back take 30 frames each, so the 15 above and these 45 complete the trip.
        // Running them singly lets the loop catch the turning point, which one run(45) would pass
        // over.
        for (int i = 0; i < 45; ++i) {  // 0.75 s: out, back and resting
            run(1);
            furthest = std::max(furthest, y());
        }
        EXPECT_NEAR(furthest, 10, 0.2) << "it reached the far end";
        EXPECT_FLOAT_EQ(y(), 0) << "and came home";
        EXPECT_FALSE(tween().enabled());
        EXPECT_EQ(finishes(), pass) << "one finish for the whole trip";
        run(30);
        EXPECT_FLOAT_EQ(y(), 0);
    }
}

}  // namespace
}  // namespace quillo::testing
