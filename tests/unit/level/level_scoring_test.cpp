#include <gtest/gtest.h>

#include <cmath>

#include "level/level_scoring.h"

namespace quillo {
namespace {

TEST(LevelScoring, ScoresTimeRatingsAndScoreRatings) {
    struct Case {
        int batteries;
        float levelTime, elapsed;
        int score, timeRating, scoreRating;
    };
    const float justUnderThird = std::nextafter(20.0f, 0.0f);
    const Case cases[] = {
        {3, 60, 25, 110, 2, 3},               // 30 + 10 + 70
        {2, 30, 40, 20, 0, 0},                // no negative time bonus
        {3, 10, 10, 40, 0, 1},                // exactly three batteries: 10 bonus points
        {4, 10, 10, 40, 0, 1},                // four: 40 and no bonus
        {0, 60, 20, 80, 2, 2},                // E = LevelTime / 3
        {0, 60, justUnderThird, 80, 3, 2},    // just under it
        {0, 60, 0, 120, 3, 3},
        {0, 60, 59.9f, 0, 1, 0},              // bonus 0.2 truncates to 0
        {0, 60, 1000, 0, 0, 0},               // time rating never below 0
        {0, -5, 10, 0, 3, 0},                 // nor above 3, whatever the level's time
        {0, -1e30f, 1e30f, 0, 3, 0},
    };
    for (const Case& c : cases) {
        RunRatings r = rateRun(c.batteries, c.levelTime, c.elapsed);
        EXPECT_EQ(r.score, c.score) << c.batteries << " in " << c.elapsed << " of " << c.levelTime;
        EXPECT_EQ(r.timeRating, c.timeRating) << c.elapsed << " of " << c.levelTime;
        EXPECT_EQ(r.scoreRating, c.scoreRating) << "score " << r.score;
    }
}

TEST(LevelScoring, ScoreRatingThresholds) {
    // Score S from the time bonus alone: LevelTime S/2, finished at once.
    const std::pair<int, int> cases[] = {{33, 0}, {34, 1}, {66, 1}, {67, 2}, {99, 2},
                                         {100, 3}, {133, 3}, {134, 4}};
    for (auto [score, rating] : cases) {
        RunRatings r = rateRun(0, static_cast<float>(score) / 2, 0);
        ASSERT_EQ(r.score, score);
        EXPECT_EQ(r.scoreRating, rating) << "score " << score;
    }
}

TEST(LevelScoring, BrokenLevelNumbersRateAndNameSafely) {
    // A level time of 0 or a huge elapsed time must not overflow into nonsense ratings.
    RunRatings zero = rateRun(1, 0, 5);
    EXPECT_EQ(zero.score, 10);
    EXPECT_EQ(zero.timeRating, 0);
    RunRatings nan = rateRun(0, std::nanf(""), 1);
    EXPECT_EQ(nan.score, 0);
    EXPECT_EQ(truncToInt(1e20f), 2147483647);
    EXPECT_EQ(rateRun(-1000, 60, 0).scoreRating, 0);  // never below 0
    EXPECT_EQ(plusOne(2147483646), 2147483647);
    EXPECT_EQ(plusOne(2147483647), 2147483647);
    EXPECT_EQ(truncToInt(-1e20f), -2147483647 - 1);

    struct Name {
        const char* name;
        const char* number;
        const char* next;  // nullptr: no next level can be named
    };
    const Name names[] = {
        {"Level_7", "7", "Level_8"},  {"Seven", "7", "8"},           {"A_B_3", "3", "A_4"},
        {"Level_39", "39", "Level_40"}, {"Level_x", "x7", nullptr},   {"Level_", "", nullptr},
        {"Level_1", " 1", nullptr},   {"Level_1", "1.0", nullptr},   {"Level_9", "2147483647", nullptr},
        {"Level_0", "-1", "Level_0"},
    };
    for (const Name& n : names) {
        auto next = nextLevelName(n.name, n.number);
        if (!n.next) {
            EXPECT_FALSE(next) << n.number;
        } else {
            ASSERT_TRUE(next) << n.number;
            EXPECT_EQ(*next, n.next);
        }
    }
}

}  // namespace
}  // namespace quillo
