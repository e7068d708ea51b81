// Levels 4-6 and the later ones on the real game content, run through `quillo sim`: the hint
// script solves each level along its batteries, an untouched level never finishes, and the
// obvious wrong move, made with the pointer, lands a toy on spikes, which replays the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../app/sim_harness.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

struct LevelCase {
    std::string scene;
    int number;
    std::string hintSeconds;  // long enough for the whole hint script and the last drop
    int toys = 2;
};

const std::vector<LevelCase> kLevels = {
    {"Level4", 4, "26"},  // slider crane: slide, lower, raise, slide back, lower
    {"Level5", 5, "12"},  // stick: right for the batteries, then left into the basket
    {"Level6", 6, "14"},  // rope tips the shelf, conveyor, velocity belt
    {"Level17", 17, "12"},     // the stick tips the shelf onto its belt, then runs it back
    {"Level18", 18, "14", 3},  // three toys: conveyor, velocity belt there and back, the rope last
    {"Level19", 19, "18"},     // two ropes lift the toys over their walls, then lower them
    {"Level20", 20, "20", 1},  // the gate's window, then the conveyor and the velocity belt
    {"Level21", 21, "24"},     // raise both chains, carry them across, lower both
};

// One sim of a level in a scratch folder of its own.
class SimRun {
public:
    explicit SimRun(const std::string& name) : harness_("levels-b-" + name) {}
    Json run(const std::string& scene, std::vector<std::string> args) {
        args.insert(args.begin(), {"--scene", scene});
        return harness_.run(args);
    }

private:
    SimHarness harness_;
};

const Json& object(const Json& d, const std::string& path) { return dump::object(d, path); }
const Json& controller(const Json& dump) { return object(dump, "Level")["components"]["LevelManager"]; }
bool active(const Json& dump, const std::string& path) { return object(dump, path).value("active", false); }
int sceneLoads(const Json& dump) {
    int loads = 0;
    for (auto& e : dump["events"])
        if (e["kind"] == "scene") ++loads;
    return loads;
}

class LevelsB : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelsB, HintRunBringsEveryToyIntoTheGoalAlongTheBatteries) {
    SimRun sim(GetParam().scene + "-hint");
    Json d = sim.run(GetParam().scene, {"--hint", "--seconds", GetParam().hintSeconds});
    EXPECT_EQ(d["scene"]["name"], GetParam().scene);
    EXPECT_EQ(d["scene"]["index"], GetParam().number + 3);
    EXPECT_EQ(sceneLoads(d), 1) << "the hint run was replayed by a spike";
    const Json& lm = controller(d);
    EXPECT_EQ(lm["CollectedToys"], lm["ToysCount"]);
    EXPECT_EQ(lm["ToysCount"], GetParam().toys);
    EXPECT_EQ(lm["powerup"], 3);
    EXPECT_TRUE(active(d, "UI/HintFinished"));
    EXPECT_FALSE(active(d, "UI/WinningScreen"));
    EXPECT_FALSE(d["settings"].contains("Quillo_" + std::to_string(GetParam().number)));
    for (auto& line : d["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

TEST_P(LevelsB, LeftUntouchedForAMinuteItDoesNotFinish) {
    SimRun sim(GetParam().scene + "-idle");
    Json d = sim.run(GetParam().scene, {"--seconds", "60"});
    const Json& lm = controller(d);
    EXPECT_EQ(lm["CollectedToys"], 0);
    EXPECT_EQ(lm["powerup"], 0);  // no battery touches a toy at rest
    EXPECT_EQ(lm["State"], "Running");
    EXPECT_EQ(sceneLoads(d), 1);
    EXPECT_FALSE(active(d, "UI/WinningScreen"));
    EXPECT_FALSE(active(d, "UI/HintFinished"));
    // the record names the level as the level menu does
    const Json& record = object(d, "Level")["components"]["Level"];
    EXPECT_EQ(record["LevelName"], "Quillo_" + std::to_string(GetParam().number));
    EXPECT_EQ(record["LevelNumber"], std::to_string(GetParam().number));
}

INSTANTIATE_TEST_SUITE_P(Content, LevelsB, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.scene; });

TEST(LevelsBHazards, TheObviousWrongMoveLandsAToyOnSpikesAndReplays) {
    struct Case {
        std::string scene, script;
    };
    const std::vector<Case> cases = {
        {"Level4", "level4-lower-at-once.json"},   // lowering before sliding: spikes beside the basket
        {"Level5", "level5-right-too-long.json"},  // leaving the stick right: spikes on the wall
        {"Level17", "level17-tip-left.json"},          // tipping the shelf the other way: wall spikes
        {"Level18", "level18-capsule-too-far.json"},   // the velocity belt left running right
        {"Level19", "level19-lower-first.json"},       // lowering before lifting: the pit's spikes
        {"Level20", "level20-belt-before-gate.json"},  // the belt before the gate sinks: the gate's spikes
        {"Level21", "level21-carry-low.json"},         // carrying the toys low: the wall's spikes
    };
    for (const Case& c : cases) {
        SimRun sim(c.scene + "-wrong");
        std::string script = std::string(QUILLO_TEST_FIXTURES) + "/levels_b/" + c.script;
        Json d = sim.run(c.scene, {"--seconds", "8", "--script", script});
        EXPECT_EQ(sceneLoads(d), 2) << c.scene;  // the start, then one replay
        EXPECT_EQ(controller(d)["CollectedToys"], 0) << c.scene;
        EXPECT_EQ(controller(d)["State"], "Running") << c.scene;
    }
}

}  // namespace
}  // namespace quillo
