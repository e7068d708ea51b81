/*
 * Plays clips from scene sources in a headless world and checks when they count as playing and
 * which events they record. Each test loads its scenes, drives the sources and moves the clock on
 * in frames of a sixtieth of a second. Waits are chosen to land just before and just after a
 * clip's length, such as 0.95 s and 1.05 s for the 1 s clip level1. The recorded events belong to
 * the world, so they can still be read after a source is gone.
 */
#include <gtest/gtest.h>

#include "audio_fixture.h"

namespace quillo::testing {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // Called by the tests rather than from SetUp, so a test can pick the clock or build a world of
    // its own. Auto starts during the load at the end.
    void open(AudioClock clock = AudioClock::Real) {
        a.files.buildList(R"(["Main", "Other"])");
        a.files.scene("Main", R"({"objects": [
            {"name": "Music", "components": [{"type": "AudioSource", "clip": "level1"}]},
            {"name": "Loop", "components": [{"type": "AudioSource", "clip": "level1", "loop": true}]},
            {"name": "Auto", "components": [{"type": "AudioSource", "clip": "win", "playOnStart": true}]}]})");
        a.files.scene("Other", R"({"objects": [{"name": "Ground"}]})");
        a.open(clock);
        ASSERT_TRUE(a.world().loadSceneNow("Main"));
    }
    // Dereferences without a check, so the path must name an object of the current scene that has
    // an AudioSource.
    AudioSource& src(const char* path) { return *a.at<AudioSource>(path); }
    AudioWorld a{"source"};
};

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAfterItsLengthAndALoopGoesOn) {
    open();
    src("Music").play();
    src("Loop").play();
    a.runFor(0.95);
    EXPECT_TRUE(src("Music").isPlaying());
    a.runFor(0.1);
    EXPECT_FALSE(src("Music").isPlaying()) << "level1 lasts 1 s";
    EXPECT_TRUE(src("Loop").isPlaying());
    a.runFor(5);
    EXPECT_TRUE(src("Loop").isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheClipPlayStartsItOverUnpauseGoesOn) {
    open();
    auto& music = src("Music");
    music.play();
    a.runFor(0.5);
    music.pause();
    EXPECT_FALSE(music.isPlaying());
    // 0.5 s were played before the pause. If the pause counted, the clip would be over; as it does
    // not, 0.45 s more gives 0.95 s and a further 0.1 s passes the end.
    a.runFor(3);  // held, so it does not run out
    music.unpause();
    EXPECT_TRUE(music.isPlaying());
    a.runFor(0.45);
    EXPECT_TRUE(music.isPlaying());
    a.runFor(0.1);
    EXPECT_FALSE(music.isPlaying());
    music.play();
    a.runFor(0.9);
    EXPECT_TRUE(music.isPlaying()) << "play starts from the beginning";
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    Json stop = a.events("audio-stop", "Music").back().detail;
    EXPECT_EQ(stop, (Json{{"source", "Music"}, {"clip", "level1"}}));
    std::vector<std::string> kinds;
    for (auto& e : a.world().events())
        if (e.kind.rfind("audio-", 0) == 0 && e.detail["source"] == "Music") kinds.push_back(e.kind);
    // There is no audio-stop between audio-unpause and the second audio-play: a clip that runs out
    // by itself records nothing.
    EXPECT_EQ(kinds, (std::vector<std::string>{"audio-play", "audio-pause", "audio-unpause", "audio-play", "audio-stop"}));
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipWithoutCountingAsPlaying) {
    open();
    auto& music = src("Music");
    music.playOneShot({"win"});
    EXPECT_FALSE(music.isPlaying()) << "a one-shot is not the source's clip";
    music.play();
    music.playOneShot({"click"});
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip.name, "level1");
    Json shot = a.events("audio-play", "Music").back().detail;
    EXPECT_EQ(shot, (Json{{"source", "Music"}, {"clip", "click"}, {"oneShot", true}}));
    EXPECT_EQ(a.events("audio-play", "Music").front().detail, (Json{{"source", "Music"}, {"clip", "win"}, {"oneShot", true}}));
}

TEST_F(AudioSourceTest, PlayOnStartPlaysWhenActiveAndSwitchingOffOrDestroyingStops) {
    open();
    EXPECT_TRUE(src("Auto").isPlaying());
    src("Loop").play();
    // No frame has run since the load, so the 0.5 s clip is still sounding and switching off has
    // something to stop.
    a.world().find("Auto")->setActive(false);
    EXPECT_EQ(a.events("audio-stop", "Auto").size(), 1u);
    a.world().find("Auto")->setActive(true);
    EXPECT_TRUE(src("Auto").isPlaying());
    EXPECT_EQ(a.playedClips("Auto"), (std::vector<std::string>{"win", "win"}));
    // Scene change: sources of the old scene stop on their way out; idle ones, and those
    // whose clip has run out, say nothing.
    src("Music").play();
    a.runFor(1.1);
    ASSERT_FALSE(src("Music").isPlaying());
    ASSERT_TRUE(a.world().loadSceneNow("Other"));
    EXPECT_EQ(a.events("audio-stop", "Loop").size(), 1u);
    EXPECT_EQ(a.events("audio-stop", "Music").size(), 0u);
}

TEST_F(AudioSourceTest, TheSimulationCountsRealTimeOrGameTimeAsChosen) {
    struct Case {
        AudioClock clock;
        bool playingAfterPause;
    };
    for (Case c : {Case{AudioClock::Real, false}, Case{AudioClock::Game, true}}) {
        // The clock is fixed when the world is opened, so each case needs a new one.
        AudioWorld fresh("source-clock");
        fresh.files.buildList(R"(["Main"])");
        fresh.files.scene("Main", R"({"objects": [{"name": "Music", "components": [{"type": "AudioSource", "clip": "level1"}]}]})");
        fresh.open(c.clock);
        ASSERT_TRUE(fresh.world().loadSceneNow("Main"));
        fresh.at<AudioSource>("Music")->play();
        fresh.world().setTimeScale(0);
        // Counts frames because runFor waits for game time, which stands still at time scale 0.
        // Two seconds exceed the 1 s clip, so it ends on the real clock and has not advanced on
        // the game clock.
        fresh.run(120);  // two seconds of frames with the game paused
        EXPECT_EQ(fresh.at<AudioSource>("Music")->isPlaying(), c.playingAfterPause)
            << (c.clock == AudioClock::Real ? "real" : "game");
    }
}

}  // namespace
}  // namespace quillo::testing
