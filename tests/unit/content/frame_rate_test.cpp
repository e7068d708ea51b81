// A slow phone and a fast screen play the same game: each level's hint run still brings every
// toy in, along all three batteries, and ends on its panel at 30, 60 and 120 frames per
// second (the physics step is fixed; gestures, routines and timers run on the frame clock).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/sim_harness.h"
#include "core/content.h"
#include "core/json.h"

namespace quillo {
namespace {

struct FrameRateCase {
    std::string scene;
    const char* dt;
    const char* label;
};

// Every level file of the build list, at the three rates.
std::vector<FrameRateCase> cases() {
    std::vector<FrameRateCase> out;
    std::vector<ContentFault> faults;
    auto content = Content::open(QUILLO_SOURCE_CONTENT, QUILLO_BUILD_ASSETS, faults);
    if (!content) return out;
    for (const std::string& scene : content->buildList())
        if (!content->levelFile(scene).empty())
            for (auto [dt, label] : {std::pair{"0.0333333", "30fps"}, std::pair{"0.0166667", "60fps"},
                                     std::pair{"0.0083333", "120fps"}})
                out.push_back({scene, dt, label});
    return out;
}

const Json& component(const Json& dump, const std::string& path, const std::string& kind) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return o["components"][kind];
    static const Json missing = Json::object();
    ADD_FAILURE() << "no object " << path;
    return missing;
}

class HintAtFrameRate : public ::testing::TestWithParam<FrameRateCase> {};

TEST_P(HintAtFrameRate, StillSolvesTheLevel) {
    const FrameRateCase& c = GetParam();
    SimHarness sim("frame-rate-" + c.scene + "-" + c.label);
    ASSERT_EQ(sim.attempt({"--scene", c.scene, "--hint", "--seconds", "30", "--dt", c.dt}), kExitOk) << sim.err();
    Json d = sim.dump();

    const Json& lm = component(d, "Level", "LevelManager");
    EXPECT_EQ(lm["CollectedToys"], lm["ToysCount"]);
    EXPECT_EQ(lm["powerup"], 3);
    bool panelShown = false;
    for (auto& o : d["objects"])
        if (o["path"] == "UI/HintFinished") panelShown = o.value("active", false);
    EXPECT_TRUE(panelShown) << "the hint run ends on its panel";
    int loads = 0;
    for (auto& e : d["events"]) loads += e["kind"] == "scene";
    EXPECT_EQ(loads, 1) << "the hint run was replayed";
}

INSTANTIATE_TEST_SUITE_P(Content, HintAtFrameRate, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.scene + "_" + info.param.label; });

}  // namespace
}  // namespace quillo
