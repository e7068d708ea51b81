// Every level is solved by its hint and not by chance: the difficulty meter's hint runs at
// three frame rates, the level left alone for a minute, and a dozen seeded random players.
#include <gtest/gtest.h>

#include "app/difficulty.h"

namespace quillo {
namespace {

TEST(Difficulty, EveryLevelIsSolvedByItsHintAndNotByChance) {
    DifficultyOptions o;
    o.contentDir = QUILLO_SOURCE_CONTENT;
    o.assetsDir = QUILLO_BUILD_ASSETS;
    std::vector<ContentFault> faults;
    auto content = Content::open(o.contentDir, o.assetsDir, faults);
    ASSERT_TRUE(content);
    for (auto& name : content->buildList())
        if (!content->levelFile(name).empty()) o.levels.push_back(name);
    ASSERT_GE(o.levels.size(), 6u);
    o.players = 12;
    o.jobs = 6;
    auto levels = measureDifficulty(o, faults);
    for (auto& f : faults) ADD_FAILURE() << f.text();
    ASSERT_EQ(levels.size(), o.levels.size());
    for (auto& l : levels) {
        SCOPED_TRACE(l.level);
        EXPECT_TRUE(l.hintFinishes[0]) << "at 30 fps";
        EXPECT_TRUE(l.hintFinishes[1]) << "at 60 fps";
        EXPECT_TRUE(l.hintFinishes[2]) << "at 120 fps";
        EXPECT_EQ(l.hintBatteries, 3);
        EXPECT_FALSE(l.untouchedFinishes);
        EXPECT_EQ(l.players, o.players);
        EXPECT_LE(l.randomShare(), allowedRandomShare(l.number)) << l.playersFinished << " of " << l.players;
    }
    std::string report = difficultyReport(levels);
    for (auto& l : levels) EXPECT_NE(report.find(l.level + " "), std::string::npos);
}

// The one-gesture levels are where chance wins most often, and a dozen players can miss it
// (Level3's old belt passed with twelve and let 23 of 40 through): they meet the report's forty.
TEST(Difficulty, TheFirstLevelsStayWithinTheirShareAmongFortyPlayers) {
    DifficultyOptions o;
    o.contentDir = QUILLO_SOURCE_CONTENT;
    o.assetsDir = QUILLO_BUILD_ASSETS;
    o.levels = {"Level1", "Level2", "Level3"};
    o.players = 40;
    o.jobs = 4;
    std::vector<ContentFault> faults;
    auto levels = measureDifficulty(o, faults);
    for (auto& f : faults) ADD_FAILURE() << f.text();
    ASSERT_EQ(levels.size(), o.levels.size());
    for (auto& l : levels) {
        EXPECT_EQ(l.players, o.players) << l.level;
        EXPECT_LE(l.randomShare(), allowedRandomShare(l.number)) << l.level << ": " << l.playersFinished << " of 40";
    }
}

TEST(Difficulty, RandomPlayersAreRepeatableAndStayInThePlayBand) {
    Json a = randomPlayerScript(7, 60, 540, 960), b = randomPlayerScript(7, 60, 540, 960);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, randomPlayerScript(8, 60, 540, 960));
    ASSERT_GT(a.size(), 40u);
    double last = 0;
    int downs = 0, ups = 0;
    for (auto& e : a) {
        EXPECT_GE(e["time"].get<double>(), last);
        last = e["time"];
        EXPECT_LT(last, 60);
        double y = e["screen"][1];
        EXPECT_GE(y, 96);
        EXPECT_LE(y, 864);
        downs += e["event"] == "pointer-down";
        ups += e["event"] == "pointer-up";
    }
    EXPECT_EQ(downs, ups);
}

// A level meets the same random players measured alone (as its author does) as in the list
// of all levels (as the test suite does).
TEST(Difficulty, ALevelMeetsTheSamePlayersWhateverIsMeasuredWithIt) {
    DifficultyOptions o;
    o.contentDir = QUILLO_SOURCE_CONTENT;
    o.assetsDir = QUILLO_BUILD_ASSETS;
    o.players = 12;
    o.jobs = 4;
    std::vector<ContentFault> faults;
    o.levels = {"Level2"};
    auto alone = measureDifficulty(o, faults);
    o.levels = {"Level1", "Level2"};
    auto together = measureDifficulty(o, faults);
    for (auto& f : faults) ADD_FAILURE() << f.text();
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_EQ(together.size(), 2u);
    EXPECT_EQ(alone[0].playersFinished, together[1].playersFinished);
}

TEST(Difficulty, LaterLevelsAllowFewerLuckyPlayers) {
    double last = 1;
    for (int level = 1; level <= 36; ++level) {
        EXPECT_LE(allowedRandomShare(level), last);
        last = allowedRandomShare(level);
    }
    EXPECT_LT(allowedRandomShare(36), allowedRandomShare(1));
    // from level 10 on, no more than one try in twelve
    for (int level = 10; level <= 36; ++level) EXPECT_LE(allowedRandomShare(level) * 12, 1.0 + 1e-9) << level;
    EXPECT_GT(allowedRandomShare(9), allowedRandomShare(10));
}

}  // namespace
}  // namespace quillo
