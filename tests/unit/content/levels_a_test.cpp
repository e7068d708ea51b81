// Levels 1-3 on the real game content, run through `quillo sim`: the hint script solves each
// level, an untouched level never finishes, and a player's swipe wins it with a score.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../app/sim_harness.h"
#include "level_ui/placeholder_label.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// Runs the first three levels three ways, with the hint script, with no input and with a recorded
// swipe, and compares the dumped controller, panels and settings with what each way should leave
// behind. The fixture adds the scene argument and owns one harness per test, while the table below
// supplies the scene, its number and its swipe script. Two plain tests follow: one opens the hint
// panel through a scripted call, the other checks the placeholder filling directly.
struct LevelCase {
    std::string scene;
    int number;
    std::string swipeScript;  // pointer events that solve it, in tests/fixtures/levels_a/
};

// The number has to agree with the scene, because the settings keys are built from it: number 2
// reads Quillo_2 for this level and Quillo_3 for the next.
const std::vector<LevelCase> kLevels = {
    {"Level1", 1, "level1-swipe-down.json"},
    {"Level2", 2, "level2-swipe-right.json"},
    {"Level3", 3, "level3-swipe-right.json"},
};

class LevelsA : public ::testing::TestWithParam<LevelCase> {
protected:
    // Puts the scene ahead of the caller's arguments, so a test lists only what differs. The
    // vector is taken by value because it is modified here.
    Json sim(std::vector<std::string> args) {
        args.insert(args.begin(), {"--scene", GetParam().scene});
        return harness.run(args);
    }
    // Hands back a reference, so callers keep the dump in a named variable for as long as they
    // read from it.
    static const Json& object(const Json& d, const std::string& path) { return dump::object(d, path); }
    static const Json& controller(const Json& dump) { return object(dump, "Level")["components"]["LevelManager"]; }
    // An object without an "active" entry counts as inactive.
    static bool active(const Json& dump, const std::string& path) { return object(dump, path).value("active", false); }

    // The parameter is already set when the fixture is constructed, so the scene can go into the
    // harness name and give each level its own.
    SimHarness harness{"levels-a-" + GetParam().scene};
};

TEST_P(LevelsA, HintRunBringsEveryToyIntoTheGoalAlongTheBatteries) {
    Json d = sim({"--hint", "--seconds", "12"});
    EXPECT_EQ(d["scene"]["name"], GetParam().scene);
    const Json& lm = controller(d);
    EXPECT_EQ(lm["CollectedToys"], lm["ToysCount"]);
    EXPECT_EQ(lm["powerup"], 3);  // the batteries lie on the solution's path
    EXPECT_TRUE(active(d, "UI/HintFinished"));
    EXPECT_FALSE(active(d, "UI/WinningScreen"));
    EXPECT_FALSE(active(d, "UI/Normal"));
    EXPECT_FALSE(d["settings"].contains("Quillo_" + std::to_string(GetParam().number)));  // a hint run records nothing
}

TEST_P(LevelsA, LeftUntouchedForAMinuteItDoesNotFinish) {
    Json d = sim({"--seconds", "60"});
    const Json& lm = controller(d);
    // Strictly fewer than all, not zero: a toy that comes to rest in the goal by itself is
    // tolerated as long as the level stays unfinished.
    EXPECT_LT(lm["CollectedToys"].get<int>(), lm["ToysCount"].get<int>());
    EXPECT_EQ(lm["State"], "Running");
    EXPECT_FALSE(active(d, "UI/WinningScreen"));
    EXPECT_FALSE(active(d, "UI/HintFinished"));
}

TEST_P(LevelsA, APlayersSwipeWinsItAndTheWinningScreenShowsThisRun) {
    std::string script = std::string(QUILLO_TEST_FIXTURES) + "/levels_a/" + GetParam().swipeScript;
    Json d = sim({"--seconds", "12", "--script", script});
    const Json& lm = controller(d);
    EXPECT_EQ(lm["CollectedToys"], lm["ToysCount"]);
    EXPECT_EQ(lm["State"], "Finished");
    EXPECT_EQ(lm["powerup"], 3);
    // Stops here if the level was not won, since the record and labels read below describe a
    // finished run.
    ASSERT_TRUE(active(d, "UI/WinningScreen"));

    const Json& record = object(d, "Level")["components"]["Level"];
    // Exactly one score is expected, and the assertion also guards the [0] on the next line.
    ASSERT_EQ(record["scores"].size(), 1u);
    int score = record["scores"][0];
    EXPECT_GT(score, 40);  // three batteries and their bonus, plus some time bonus
    // The label holds text, so the number is converted first: a score of 57 must read "57".
    EXPECT_EQ(object(d, "UI/WinningScreen/Score")["components"]["UiLabel"]["text"], std::to_string(score));
    EXPECT_EQ(object(d, "UI/WinningScreen/Batteries")["components"]["UiSprite"]["spriteName"], "power_3");
    EXPECT_EQ(object(d, "UI/WinningScreen/Time")["components"]["UiSprite"]["spriteName"],
              record["LevelTimeImageName"]);
    // Ties the image name to the stored time: a bestTime of 2 must give "time_2".
    EXPECT_EQ(record["LevelTimeImageName"], "time_" + std::to_string(record["bestTime"].get<int>()));

    // The run is stored and the next level unlocked (P1:0) under the names the menu uses.
    const Json& settings = d["settings"];
    std::string self = "Quillo_" + std::to_string(GetParam().number);
    std::string next = "Quillo_" + std::to_string(GetParam().number + 1);
    ASSERT_TRUE(settings.contains(self));
    // The semicolons on both sides make the match exact: a score of 45 is not found inside
    // ";P2:451;".
    EXPECT_NE(settings[self].get<std::string>().find(";P2:" + std::to_string(score) + ";"), std::string::npos)
        << settings[self];
    ASSERT_TRUE(settings.contains(next));
    // rfind with position 0 can match only at the start, so this is a prefix test; the closing
    // semicolon keeps "P1:01" from passing.
    EXPECT_EQ(settings[next].get<std::string>().rfind("P1:0;", 0), 0u) << settings[next];
}

INSTANTIATE_TEST_SUITE_P(Content, LevelsA, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.scene; });

TEST(LevelsAInterface, HintPanelSaysHowManyHintsAreLeftInWords) {
    SimHarness harness("levels-a-hint-panel");
    // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
    // and closed before the sim opens it.
    std::ofstream(harness.dir() / "open-hint-panel.json")
        << R"([{"time": 1.0, "event": "call", "path": "UI/Normal/Hint", "type": "btn_Hint", "operation": "ShowHintMessage"}])";
    // The scripted call comes at 1.0 and the run ends at 1.5, which leaves half a second for the
    // panel to come up before the dump.
    ASSERT_EQ(harness.attempt({"--scene", "Level2", "--seconds", "1.5", "--script",
                               (harness.dir() / "open-hint-panel.json").string()}),
              kExitOk)
        << harness.err();
    Json d = harness.dump();
    // Without this flag a missing label would skip every check in the loop and the test would
    // pass.
    bool seen = false;
    for (auto& o : d["objects"]) {
        if (o["path"] != "UI/HintConfirmation/Body") continue;
        seen = true;
        EXPECT_TRUE(o["active"].get<bool>());
        EXPECT_EQ(o["components"]["UiLabel"]["text"], "Watch how this level is solved. Hints left: 25");
    }
    EXPECT_TRUE(seen);
}

TEST(LevelsAInterface, PlaceholderFillReplacesEveryMentionAndOnlyItsOwnName) {
    struct Case {
        std::string sentence, placeholder, value, expected;
    };
    // The rows cover repeated names, a name that begins another ({page} in {pages}), a sentence
    // without a placeholder, an empty name that changes nothing, an empty value that just removes
    // the mention, and an unclosed brace left as it is.
    const std::vector<Case> cases = {
        {"Hints left: {count}", "count", "25", "Hints left: 25"},
        {"{count} of {count}", "count", "3", "3 of 3"},
        {"Page {page} of {pages}", "page", "2", "Page 2 of {pages}"},
        {"No placeholder", "count", "7", "No placeholder"},
        {"Level {number}", "", "4", "Level {number}"},
        {"Hints left: {count}", "count", "", "Hints left: "},
        {"{count", "count", "1", "{count"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceholderLabel::fill(c.sentence, c.placeholder, c.value), c.expected) << c.sentence;
}

}  // namespace
}  // namespace quillo
