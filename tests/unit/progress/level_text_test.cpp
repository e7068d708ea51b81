/*
 * Pins down the text in which a Level's progress is stored: ten pieces joined by semicolons, in a
 * fixed order. The table tests pour a Progress into a Level with apply, go through SerializeData
 * or DeserializeData, and compare the outcome as text or with expectProgress. Reading is judged by
 * the log as well, since text of the wrong shape must leave a "Data Error" entry. Two separate
 * tests cover the rounding of a single time and the moment a Level's KEY takes over its name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "progress/stored_number.h"
#include "progress_world.h"

namespace quillo::testing {
namespace {

// The defaults describe a locked record with no plays, so a case names just the fields that
// differ. Designated initialisers must keep the declaration order, so moving a field here breaks
// the tables below.
struct Progress {
    bool unlocked = false;
    std::vector<int> scores{};
    std::vector<float> times{};
    std::vector<int> powers{};
    int bestTime = 0, bestScore = 0, bestPower = 0, finished = 0, started = 0, hintUsed = 0;
};

// Overwrites all ten stored fields, which lets one Level serve a whole table without leftovers
// from the previous case. LevelName and KEY stay as they are.
void apply(Level& l, const Progress& p) {
    l.UnLocked = p.unlocked;
    l.scores = p.scores;
    l.times = p.times;
    l.Powers = p.powers;
    l.bestTime = p.bestTime;
    l.bestScore = p.bestScore;
    l.bestPower = p.bestPower;
    l.NumberOfFinishedPlays = p.finished;
    l.NumberOfStartedPlays = p.started;
    l.HintUsed = p.hintUsed;
}

// Uses EXPECT throughout, so one wrong field does not hide the others. Exact comparison of times
// works because the expected times are whole numbers.
void expectProgress(const Level& l, const Progress& p, const std::string& label) {
    EXPECT_EQ(l.UnLocked, p.unlocked) << label;
    EXPECT_EQ(l.scores, p.scores) << label;
    EXPECT_EQ(l.times, p.times) << label;
    EXPECT_EQ(l.Powers, p.powers) << label;
    EXPECT_EQ(l.bestTime, p.bestTime) << label;
    EXPECT_EQ(l.bestScore, p.bestScore) << label;
    EXPECT_EQ(l.bestPower, p.bestPower) << label;
    EXPECT_EQ(l.NumberOfFinishedPlays, p.finished) << label;
    EXPECT_EQ(l.NumberOfStartedPlays, p.started) << label;
    EXPECT_EQ(l.HintUsed, p.hintUsed) << label;
}

class LevelTextTest : public ::testing::Test {
protected:
    void SetUp() override { pw.open(); }
    ProgressWorld pw{"level-text"};
};

TEST_F(LevelTextTest, WritesTheStoredText) {
    struct Case {
        const char* label;
        Progress progress;
        const char* text;
    };
    // P1 is inverted: 0 means unlocked and 1 locked. In "two finishes" the times 41.3 and 24.9
    // become 41 and 25, and bestTime, bestScore and bestPower land in P5, P6 and P7.
    const Case cases[] = {
        {"fresh unlocked", {.unlocked = true}, "P1:0;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0"},
        {"fresh locked", {}, "P1:1;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0"},
        {"two finishes",
         {.unlocked = true, .scores = {58, 110}, .times = {41.3f, 24.9f}, .powers = {2, 3},
          .bestTime = 2, .bestScore = 3, .bestPower = 3, .finished = 2, .started = 2},
         "P1:0;P2:58,110;P3:41,25;P4:2,3;P5:2;P6:3;P7:3;P8:2;P9:2;P10:0"},
        {"times round half to even",
         {.unlocked = true, .times = {12.5f, 13.5f, 12.4f, 0.5f}},
         "P1:0;P2:;P3:12,14,12,0;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0"},
        {"negative and large numbers",
         {.scores = {-7}, .times = {9999999.0f}, .powers = {0}, .bestScore = -1,
          .hintUsed = std::numeric_limits<int>::max()},
         "P1:1;P2:-7;P3:9999999;P4:0;P5:0;P6:-1;P7:0;P8:0;P9:0;P10:2147483647"},
    };
    Level& level = pw.addItem();
    for (const Case& c : cases) {
        apply(level, c.progress);
        EXPECT_EQ(level.SerializeData(), c.text) << c.label;
    }
    EXPECT_FALSE(pw.log().contains("Data Error"));
}

TEST_F(LevelTextTest, ReadsLenientlyAndReportsTextOfTheWrongShape) {
    const std::string lockedText = "P1:1;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0";
    struct Case {
        const char* label;
        std::string text;
        bool unlockedBefore;
        Progress expected;
        bool dataError;
    };
    // A record needs exactly ten pieces, each with a colon; otherwise it is dropped as a whole, so
    // P2:4 and P5:1 do not survive the bare P3. The lock then keeps its earlier state and the
    // other fields fall back to 0 or empty. A number that cannot be read is milder: it becomes 0
    // without a "Data Error" entry, which is why P1:x unlocks.
    const Case cases[] = {
        {"empty text keeps a locked record locked", "", false, {}, true},
        {"empty text keeps an unlocked record unlocked", "", true, {.unlocked = true}, true},
        {"stored locked record", lockedText, true, {}, false},
        {"eleven pieces", lockedText + ";", true, {.unlocked = true}, true},
        {"nine pieces", "P1:0;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0", false, {}, true},
        {"a piece without a colon", "P1:0;P2:4;P3;P4:;P5:1;P6:0;P7:0;P8:0;P9:0;P10:0", true, {.unlocked = true},
         true},
        {"unreadable lock flag unlocks", "P1:x;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0", false,
         {.unlocked = true}, false},
        {"empty list pieces read as 0", "P1:1;P2:5,,7;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0", true,
         {.scores = {5, 0, 7}}, false},
        {"keys are ignored, fields go by position", "A:0;B:58,110;C:41,25;D:2,3;E:2;F:3;G:3;H:2;I:2;J:1", false,
         {.unlocked = true, .scores = {58, 110}, .times = {41, 25}, .powers = {2, 3}, .bestTime = 2,
          .bestScore = 3, .bestPower = 3, .finished = 2, .started = 2, .hintUsed = 1},
         false},
        {"decimal points and out-of-range numbers read as 0",
         "P1:0;P2:12.5,2147483648,-2147483648;P3:1.5;P4:;P5:3e1;P6:0x10;P7:;P8:-;P9:99999999999;P10:7", false,
         {.unlocked = true, .scores = {0, 0, std::numeric_limits<int>::min()}, .times = {0}, .hintUsed = 7},
         false},
        {"white space and signs around numbers",
         "P1: +0 ;P2: 4 ,-3;P3:\t8;P4:+2;P5:- 1;P6:1 2;P7:\n3\r;P8:+-1;P9:++1;P10:-0", false,
         {.unlocked = true, .scores = {4, -3}, .times = {8}, .powers = {2}, .bestPower = 3}, false},
        {"text after a second colon is not the value", "P1:1:0;P2:3:4;P3:;P4:;P5:2:9;P6:0;P7:0;P8:0;P9:0;P10:0",
         true, {.scores = {3}, .bestTime = 2}, false},
    };
    Level& level = pw.addItem();
    // Apart from the lock, which is set per case, each field is non-zero or non-empty, so one that
    // the reader forgets to reset shows up in the comparison.
    const Progress stale{.scores = {1}, .times = {2}, .powers = {3}, .bestTime = 1, .bestScore = 1, .bestPower = 1,
                         .finished = 1, .started = 1, .hintUsed = 1};
    for (const Case& c : cases) {
        apply(level, stale);  // progress from before must never leak through
        level.UnLocked = c.unlockedBefore;
        // Cleared so that the count below belongs to this case alone.
        pw.log().clear();
        level.DeserializeData(c.text);
        expectProgress(level, c.expected, c.label);
        EXPECT_EQ(pw.log().count("Data Error"), c.dataError ? 1 : 0) << c.label;
        if (c.dataError) {
            EXPECT_EQ(pw.log().entries().back().level, LogLevel::Error) << c.label;
        }
    }
}

TEST_F(LevelTextTest, RoundTripKeepsEverythingButTheFractionsOfTimes) {
    const Progress cases[] = {
        {.unlocked = true, .scores = {58, 110, 0}, .times = {41.7f, 2.5f, 3.5f}, .powers = {2, 3, 0}, .bestTime = 3,
         .bestScore = 4, .bestPower = 3, .finished = 3, .started = 9, .hintUsed = 2},
        {.unlocked = false, .scores = {}, .times = {}, .powers = {}, .bestTime = -1, .started = 1},
    };
    // 41.7 rounds to 42, while the halves 2.5 and 3.5 go to their even neighbours 2 and 4.
    const std::vector<std::vector<float>> wholeTimes = {{42, 2, 4}, {}};
    Level& written = pw.addItem("Written");
    Level& read = pw.addItem("Read");
    for (size_t i = 0; i < std::size(cases); ++i) {
        apply(written, cases[i]);
        // Starts from the opposite lock state, so a match proves that the flag came from the text.
        read.UnLocked = !cases[i].unlocked;
        read.DeserializeData(written.SerializeData());
        Progress expected = cases[i];
        expected.times = wholeTimes[i];
        expectProgress(read, expected, "case " + std::to_string(i));
        EXPECT_EQ(read.SerializeData(), written.SerializeData());
    }
    EXPECT_FALSE(pw.log().contains("Data Error"));
}

TEST(StoredNumberTest, RoundsHalvesToEvenAndWritesWholeDigits) {
    struct Case {
        float seconds;
        const char* text;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // 123456789 has no exact float; the nearest is 123456792, as floats of that size are 8 apart.
    // 3e9 lies beyond the int maximum of 2147483647 and is written as 0, like NaN and both
    // infinities. -0.5 rounds to zero and loses its minus sign.
    const Case cases[] = {
        {2.5f, "2"},        {3.5f, "4"},      {-2.5f, "-2"},   {-0.5f, "0"},         {0.49f, "0"},
        {1e7f, "10000000"}, {123456789.0f, "123456792"},     {3e9f, "0"},          {nan, "0"},
        {inf, "0"},         {-inf, "0"},      {25.0f, "25"},
    };
    for (const Case& c : cases) EXPECT_EQ(writeStoredTime(c.seconds), c.text) << c.seconds;
}

TEST(LevelStartTest, KeyFollowsTheNameWhenTheSceneStarts) {
    TestContent files("level-start");
    files.buildList(R"(["L"])");
    files.scene("L", R"({"objects": [{"name": "Manager", "components": [
        {"type": "Level", "KEY": "stale", "LevelName": "Quillo_7", "LevelNumber": "7"}]}]})");
    TestWorld w(files, registerProgressTestTypes);
    w.open();
    ASSERT_TRUE(w.world->loadSceneNow("L"));
    Level& level = *w.world->find("Manager")->getComponent<Level>();
    // Loading alone keeps the KEY from the scene data; it follows LevelName once a frame has run,
    // so code that uses KEY earlier sees the old value.
    EXPECT_EQ(level.KEY, "stale");
    w.run(1);
    EXPECT_EQ(level.KEY, "Quillo_7");
}

}  // namespace
}  // namespace quillo::testing
