/*
 * Ends levels in different ways and checks what reaches the record in memory, the settings store,
 * the next level and the winning screen. A run normally starts with play(), which stores the
 * counted start, and ends with finish(), which sets the run's figures and lets one frame notice
 * that the toys are in. The record is saved only if its score rating is not below the stored best,
 * while the next level is unlocked either way. Other tests finish while paused, while loading or
 * by skipping, where no run is recorded.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "level/scene_buttons.h"
#include "level/timer.h"
#include "platform/ui/button.h"
#include "level_session.h"

namespace quillo::testing {
namespace {

class LevelFinishTest : public LevelSession {
protected:
    // Ends the run after `elapsed` seconds with `batteries` taken.
    void finish(int batteries, float levelTime, float elapsed) {
        manager().LevelTime = levelTime;
        manager().powerup = batteries;
        Timer& timer = *manager().LevelTimer;
        // Stopped first, so that the frame below cannot add to the elapsed time and tests can
        // compare it exactly.
        timer.Stop();
        timer.elapsedTime = elapsed;
        // The finish is triggered by the count reaching ToysCount, so this comes after the figures
        // that the rating uses.
        manager().CollectedToys = manager().ToysCount;
        frames(1);
    }
};

TEST_F(LevelFinishTest, PlayCountersHoldAtTheirMaximumAndATimeRatingStaysWithinThree) {
    // Counters stored at the 32-bit maximum once wrapped to -2147483648; a level time below
    // 0 rated a run 9.
    store().setString("Level_1", "P1:0;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:2147483647;P9:2147483647;P10:0");
    play();
    // play() counts a start, but P9 is already at the maximum and stays there.
    EXPECT_EQ(stored("Level_1"), "P1:0;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:2147483647;P9:2147483647;P10:0");
    // The negative level time gives no time bonus: three batteries make 30 points plus 10 for
    // having exactly three. The time rating is held at 3.
    finish(3, -5, 10);
    Level copy;
    copy.DeserializeData(stored("Level_1"));
    EXPECT_EQ(copy.NumberOfFinishedPlays, 2147483647);
    EXPECT_EQ(copy.NumberOfStartedPlays, 2147483647);
    EXPECT_EQ(copy.bestTime, 3);
    EXPECT_EQ(copy.bestScore, 1);  // 40 points
}

TEST_F(LevelFinishTest, AFinishRatesTheRunAndSavesTheRecordUnlessItsRatingIsBelowTheBest) {
    struct Case {
        int batteries;
        float levelTime, elapsed;
        int storedBestScore;  // of the record before the run
        int score, timeRating, scoreRating;
        bool saved;
    };
    // A battery gives 10 points, exactly three give 10 more, and each second left gives 2. For 3
    // batteries at 25 of 60 s that is 30 + 10 + 70 = 110, a score rating of 3. A time of exactly a
    // third of the level time, 20 of 60, rates 2, and the next smaller float rates 3.
    const Case cases[] = {
        {3, 60, 25, 3, 110, 2, 3, true},   // equal to the best: saved
        {2, 30, 40, 0, 20, 0, 0, true},
        {3, 10, 10, 1, 40, 0, 1, true},
        {4, 10, 10, 1, 40, 0, 1, true},
        {3, 60, 25, 4, 110, 2, 3, false},  // below the best: kept in memory only
        {0, 60, 20, 0, 80, 2, 2, true},
        {0, 60, std::nextafter(20.0f, 0.0f), 0, 80, 3, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.batteries << " batteries in " << c.elapsed << " of " << c.levelTime
                                          << ", best " << c.storedBestScore);
        // Removes the Level_2 record unlocked by the previous case, so that each case unlocks it
        // afresh.
        store().deleteAll();
        store().setString("Level_1", "P1:0;P2:;P3:;P4:;P5:0;P6:" + std::to_string(c.storedBestScore) + ";P7:0;P8:0;P9:0;P10:0");
        play();
        std::string before = stored("Level_1");
        // Only P9 has changed, from 0 to 1: the start is stored as soon as the level runs, before
        // there is a result.
        EXPECT_EQ(before, "P1:0;P2:;P3:;P4:;P5:0;P6:" + std::to_string(c.storedBestScore) + ";P7:0;P8:0;P9:1;P10:0");
        finish(c.batteries, c.levelTime, c.elapsed);

        EXPECT_EQ(manager().State(), LevelState::Finished);
        // An ASSERT, because the lines below read the first element.
        ASSERT_EQ(record().scores.size(), 1u);
        EXPECT_EQ(record().scores[0], c.score);
        EXPECT_EQ(record().bestTime, c.timeRating);
        EXPECT_EQ(record().times[0], c.elapsed);
        EXPECT_EQ(record().Powers[0], c.batteries);
        EXPECT_EQ(record().NumberOfFinishedPlays, 1);
        if (c.saved) {
            EXPECT_EQ(record().bestScore, c.scoreRating);
            Level copy;
            copy.DeserializeData(stored("Level_1"));
            EXPECT_EQ(copy.scores, std::vector<int32_t>{c.score});
            EXPECT_EQ(copy.bestScore, c.scoreRating);
            EXPECT_EQ(copy.bestTime, c.timeRating);
            EXPECT_EQ(copy.bestPower, c.batteries);
            EXPECT_EQ(copy.NumberOfFinishedPlays, 1);
        } else {
            // The stored text still has the counted start, but neither the score nor the finished
            // play that the record in memory now holds.
            EXPECT_EQ(stored("Level_1"), before);
        }
        // The next level is unlocked in any case; it had never been stored.
        EXPECT_EQ(stored("Level_2").rfind("P1:0;", 0), 0u) << stored("Level_2");
        // The log is not cleared between cases, so the number grows and only a lower bound can be
        // checked.
        EXPECT_GE(logged("Data Error"), 1);
        EXPECT_NE(at("nextLevel"), nullptr);
        // The winning screen follows one second later, with the time ticking.
        EXPECT_FALSE(shown("UI/WinningScreen"));
        // 57 frames and then 6 more, which puts the two checks at 0.95 s and 1.05 s around the
        // one-second delay.
        seconds(0.95);
        EXPECT_FALSE(shown("UI/WinningScreen"));
        seconds(0.1);
        EXPECT_TRUE(shown("UI/WinningScreen"));
        EXPECT_FALSE(find<UiButton>("UI/Normal/Pause")->isEnabled);
    }
}

TEST_F(LevelFinishTest, TwoFinishesWithFallingRatingsStoreOnlyTheFirstButCountEveryStart) {
    play();
    finish(0, 60, 20);  // rating 2
    play();
    // The rating 0 is below the stored 2, so this finish is not saved; the next play() loads the
    // stored record again, without it.
    finish(0, 60, 50);  // score 20, rating 0
    Level copy;
    copy.DeserializeData(stored("Level_1"));
    EXPECT_EQ(copy.scores, std::vector<int32_t>{80});
    EXPECT_EQ(copy.bestScore, 2);
    EXPECT_EQ(copy.NumberOfFinishedPlays, 1);
    play();
    copy.DeserializeData(stored("Level_1"));
    // Each play() stores its start at once, so the unsaved second run still counts here.
    EXPECT_EQ(copy.NumberOfStartedPlays, 3);
}

TEST_F(LevelFinishTest, AnUnlockedNextLevelIsNotWrittenAgain) {
    // A record with plays of its own, which a fresh unlock record would wipe out.
    store().setString("Level_2", "P1:0;P2:5;P3:9;P4:0;P5:1;P6:0;P7:0;P8:1;P9:4;P10:0");
    play();
    finish(1, 60, 30);
    EXPECT_EQ(stored("Level_2"), "P1:0;P2:5;P3:9;P4:0;P5:1;P6:0;P7:0;P8:1;P9:4;P10:0");
}

TEST_F(LevelFinishTest, ALevelNumberThatIsNoNumberSkipsTheUnlockButFinishesTheRest) {
    load("Level1");
    // Uses load() instead of play() so that the number is replaced before the shutter opens and
    // the run begins.
    record().LevelNumber = "one";
    seconds(0.7);
    finish(3, 60, 25);
    EXPECT_EQ(logged("LevelNumber 'one' is not a decimal integer"), 1);
    EXPECT_EQ(at("nextLevel"), nullptr);
    EXPECT_FALSE(store().hasKey("Level_2"));
    seconds(1.05);
    EXPECT_TRUE(shown("UI/WinningScreen"));
    Level copy;
    copy.DeserializeData(stored("Level_1"));
    EXPECT_EQ(copy.scores, std::vector<int32_t>{110});
}

TEST_F(LevelFinishTest, ANameWithoutUnderscoreUnlocksTheBareNumber) {
    load("Level1");
    record().LevelName = "Seven";
    record().LevelNumber = "7";
    seconds(0.7);
    finish(0, 60, 30);
    // The next name is the part before the underscore plus the number raised by one; with no
    // underscore only "8" is left. Searching backwards from position 0 with rfind matches only at
    // the start of the text.
    EXPECT_EQ(stored("8").rfind("P1:0;", 0), 0u);
}

TEST_F(LevelFinishTest, AllToysInWhilePausedFinishesWithoutRecordOrWinningScreen) {
    play();
    std::string before = stored("Level_1");
    manager().Pause();
    manager().CollectedToys = 1;
    frames(1);
    EXPECT_EQ(manager().State(), LevelState::Finished);
    EXPECT_EQ(world().timeScale(), 0);
    // Finishing leaves the game clock stopped. It is started by hand, so that the two seconds
    // really pass and a delayed winning screen would show.
    world().setTimeScale(1);
    seconds(2);
    EXPECT_FALSE(shown("UI/WinningScreen"));
    EXPECT_TRUE(record().scores.empty());
    EXPECT_EQ(stored("Level_1"), before);
    EXPECT_FALSE(store().hasKey("Level_2"));
}

TEST_F(LevelFinishTest, AllToysInBeforeTheShutterOpenedRecordsNothing) {
    load("Level1");
    frames(1);
    // After a single frame the level is still loading, so the toys are in before a run has begun.
    manager().CollectedToys = 1;
    frames(1);
    EXPECT_EQ(manager().State(), LevelState::Finished);
    seconds(2);
    EXPECT_FALSE(shown("UI/WinningScreen"));
    EXPECT_TRUE(record().scores.empty());
}

TEST_F(LevelFinishTest, SkipWhilePausedUnlocksAndLoadsTheNextLevelLeavingTheRecordAlone) {
    play();
    std::string before = stored("Level_1");
    manager().Pause();
    ASSERT_EQ(world().timeScale(), 0);
    find<btn_Skip>("UI/PauseMenu/Skip")->Skip();
    // Skipping has to start the clock again itself, as the pause had stopped it.
    EXPECT_EQ(world().timeScale(), 1);
    EXPECT_EQ(manager().State(), LevelState::Finished);
    EXPECT_EQ(stored("Level_1"), before);
    EXPECT_EQ(stored("Level_2").rfind("P1:0;", 0), 0u);
    seconds(0.6);  // the shutter closes, then the next level loads
    EXPECT_EQ(world().sceneName(), "Level2");
}

TEST_F(LevelFinishTest, TheNextLevelActionFollowsTheBuildList) {
    struct Case {
        const char* from;
        const char* to;
        const char* logLine;
    };
    // The three outcomes are the following scene, the main menu after the last level, and the
    // level menu when the following scene has no content.
    const Case cases[] = {
        {"Level1", "Level2", nullptr},
        {"Level36", "mainMenu", nullptr},  // build index 39, the last level
        {"Level2", "QuilloLevels", "Scene 'Level3' is not in the content; back to the level menu \"QuilloLevels\""},
    };
    for (const Case& c : cases) {
        play(c.from);
        manager().LoadNextLevel();
        seconds(0.6);
        EXPECT_EQ(world().sceneName(), c.to) << c.from;
        if (c.logLine) {
            EXPECT_EQ(logged(c.logLine), 1);
        }
    }
}

}  // namespace
}  // namespace quillo::testing
