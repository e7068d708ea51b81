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

// The fixture belt through the real game run: pointer events from a script, then the dump.
class BeltSceneTest : public ::testing::Test {
protected:
    // Runs the scene for 4 s, with the pan script or without; returns the dump.
    Json run(bool withPan) {
        const std::string fixtures = std::string(QUILLO_TEST_FIXTURES) + "/mechanisms";
        harness.useContent(fixtures);
        std::vector<std::string> args = {"--scene", "BeltRun", "--seconds", "4"};
        if (withPan) args.insert(args.end(), {"--script", fixtures + "/pan-forward.json"});
        return harness.run(args);
    }
    static const Json& object(const Json& d, const std::string& path) { return dump::object(d, path); }

    SimHarness harness{"belt-scene"};
};

TEST_F(BeltSceneTest, APanTowardPlusXCarriesTheBoxThatWay) {
    const float startX = -1.5f;
    Json still = run(false);
    EXPECT_NEAR(object(still, "Box")["position"][0].get<float>(), startX, 0.05) << "a held belt carries nothing";
    EXPECT_EQ(object(still, "Belt")["components"]["ConveyorBelt"]["Direction"], 0.0);

    Json panned = run(true);
    EXPECT_EQ(object(panned, "Belt")["components"]["ConveyorBelt"]["Direction"], 1.0);
    float x = object(panned, "Box")["position"][0].get<float>();
    EXPECT_GT(x, startX + 1.0f) << "the box travelled toward +x";
    EXPECT_GT(object(panned, "Box")["velocity"][0].get<float>(), 0.2f);
    EXPECT_TRUE(panned["log"].empty()) << panned["log"].dump();
}

}  // namespace
}  // namespace quillo
