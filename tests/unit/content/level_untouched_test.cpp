// Every level file of the build list, left alone for a minute through `quillo sim`: nothing
// finishes it, nothing replays it, no battery is taken, and no panel comes up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/sim_harness.h"
#include "core/content.h"
#include "core/json.h"

namespace quillo {
namespace {

// Builds one test case for each scene in the build list that has a level file, then runs every
// such scene for 60 simulated seconds with no input and judges the result from the dump. The list
// is gathered before any test body runs, so content that does not open gives an empty list instead
// of a failed assertion.
std::vector<std::string> levelFiles() {
    std::vector<std::string> out;
    std::vector<ContentFault> faults;
    auto content = Content::open(QUILLO_SOURCE_CONTENT, QUILLO_BUILD_ASSETS, faults);
    if (!content) return out;
    for (const std::string& scene : content->buildList())
        if (!content->levelFile(scene).empty()) out.push_back(scene);
    return out;
}

// A missing path is reported as a failure as well as returning false; otherwise an EXPECT_FALSE on
// a renamed panel would pass unnoticed.
bool active(const Json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return o.value("active", false);
    ADD_FAILURE() << "no object " << path;
    return false;
}

class LevelsUntouched : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelsUntouched, AMinuteWithoutAHandFinishesNothing) {
    const std::string& scene = GetParam();
    SimHarness sim("untouched-" + scene);
    ASSERT_EQ(sim.attempt({"--scene", scene, "--seconds", "60"}), kExitOk) << sim.err();
    Json d = sim.dump();
    // Points into d, so d has to stay alive and unchanged while it is used.
    const Json* lm = nullptr;
    for (auto& o : d["objects"])
        if (o["path"] == "Level") lm = &o["components"]["LevelManager"];
    ASSERT_TRUE(lm);
    EXPECT_EQ((*lm)["CollectedToys"], 0);
    EXPECT_EQ((*lm)["powerup"], 0) << "a battery lies where a toy at rest touches it";
    EXPECT_EQ((*lm)["State"], "Running");
    int loads = 0;
    // The comparison adds 1 per scene event; the first load counts too, hence 1 means no replay.
    for (auto& e : d["events"]) loads += e["kind"] == "scene";
    EXPECT_EQ(loads, 1) << "a toy at rest set a replay zone off";
    EXPECT_FALSE(active(d, "UI/WinningScreen"));
    EXPECT_FALSE(active(d, "UI/HintFinished"));
}

INSTANTIATE_TEST_SUITE_P(Content, LevelsUntouched, ::testing::ValuesIn(levelFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace quillo
