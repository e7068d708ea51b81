// Levels 7-11 played with pointer events through `quillo sim`: each wrong move the level
// punishes replays it (the toy meets spikes), and the right move at the right time finishes
// it, or, where one gesture is not enough, leaves it unfinished without a replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/commands.h"
#include "core/json.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

enum class Outcome { Replays, Finishes, OneToyOnly };

struct MoveCase {
    std::string scene, script, seconds;
    Outcome outcome;
};

const std::vector<MoveCase> kMoves = {
    {"Level7", "level7-run-early.json", "6", Outcome::Replays},      // before the bridge is there
    {"Level7", "level7-run-late.json", "18", Outcome::Replays},      // after it has gone
    {"Level7", "level7-run-in-time.json", "14", Outcome::Finishes},  // while it stands
    {"Level8", "level8-let-go-early.json", "8", Outcome::Replays},   // the plank flips the ball back
    {"Level8", "level8-hold.json", "10", Outcome::Finishes},
    {"Level9", "level9-belt-first.json", "6", Outcome::Replays},  // the bridge still up: into the pit
    {"Level10", "level10-top-forward.json", "6", Outcome::Replays},
    {"Level10", "level10-middle-backward.json", "12", Outcome::Replays},
    {"Level10", "level10-bottom-forward.json", "16", Outcome::Replays},
    {"Level11", "level11-belt-back.json", "6", Outcome::Replays},
    {"Level11", "level11-belt-only.json", "25", Outcome::OneToyOnly},  // the box stays on the plank
};

class LevelsC : public ::testing::TestWithParam<MoveCase> {};

TEST_P(LevelsC, APlayersMoveEndsAsTheLevelMeansIt) {
    const MoveCase& c = GetParam();
    fs::path dir = fs::temp_directory_path() / ("quillo-levels-c-" + std::to_string(::getpid()) + "-" + c.script);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ostringstream out, err;
    std::string script = std::string(QUILLO_TEST_FIXTURES) + "/levels_c/" + c.script;
    int code = runSimCommand({"--scene", c.scene, "--seconds", c.seconds, "--script", script, "--data-dir",
                              (dir / "data").string(), "--dump", (dir / "dump.json").string()},
                             out, err);
    ASSERT_EQ(code, kExitOk) << err.str();
    std::ifstream in(dir / "dump.json");
    Json d = Json::parse(in);
    fs::remove_all(dir);
    const Json* lm = nullptr;
    for (auto& o : d["objects"])
        if (o["path"] == "Level") lm = &o["components"]["LevelManager"];
    ASSERT_TRUE(lm);
    int loads = 0;
    for (auto& e : d["events"]) loads += e["kind"] == "scene";
    switch (c.outcome) {
        case Outcome::Replays:
            EXPECT_EQ(loads, 2) << "the start, then one replay";
            EXPECT_EQ((*lm)["CollectedToys"], 0);
            EXPECT_EQ((*lm)["State"], "Running");
            break;
        case Outcome::Finishes:
            EXPECT_EQ(loads, 1);
            EXPECT_EQ((*lm)["State"], "Finished");
            EXPECT_EQ((*lm)["powerup"], 3);
            break;
        case Outcome::OneToyOnly:
            EXPECT_EQ(loads, 1);
            EXPECT_EQ((*lm)["CollectedToys"], 1);
            EXPECT_EQ((*lm)["ToysCount"], 2);
            EXPECT_EQ((*lm)["State"], "Running");
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Content, LevelsC, ::testing::ValuesIn(kMoves), [](const auto& info) {
    std::string name = info.param.script.substr(0, info.param.script.find('.'));
    for (char& ch : name)
        if (ch == '-') ch = '_';
    return name;
});

}  // namespace
}  // namespace quillo
