// Every scene of the game under a storm of taps, drags and back-key presses at random
// places: the game must never crash or report an error, whatever a player does.
#include <gtest/gtest.h>

#include <random>

#include "../app/sim_harness.h"
#include "core/json.h"

namespace quillo {
namespace {

Json pointerStorm(unsigned seed, int touches) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(0, 540), y(0, 960), step(-80, 80), pause(0.02, 0.15);
    std::uniform_int_distribution<int> moves(0, 4);
    Json events = Json::array();
    double t = 0.2;
    for (int i = 0; i < touches; ++i) {
        double px = x(random), py = y(random);
        events.push_back({{"time", t}, {"event", "pointer-down"}, {"screen", {px, py}}});
        for (int m = moves(random); m > 0; --m) {
            px += step(random);
            py += step(random);
            t += 0.02;
            events.push_back({{"time", t}, {"event", "pointer-move"}, {"screen", {px, py}}});
        }
        t += 0.03;
        events.push_back({{"time", t}, {"event", "pointer-up"}, {"screen", {px, py}}});
        if (i % 40 == 39) events.push_back({{"time", t}, {"event", "escape"}});
        t += pause(random);
    }
    return events;
}

TEST(PointerStorm, NoSceneCrashesOrReportsAnErrorUnderRandomTouches) {
    SimHarness sim("pointer-storm");  // one data folder: every scene sees what the earlier ones stored
    const char* scenes[] = {"Intro", "mainMenu", "worldSelection", "QuilloLevels", "Level1",
                            "Level2", "Level3", "Level4", "Level5", "Level6"};
    unsigned seed = 7;
    for (const char* scene : scenes) {
        ASSERT_EQ(sim.attempt({"--scene", scene, "--seconds", "15"}, pointerStorm(seed++, 120)), kExitOk)
            << scene << ": " << sim.err();
        Json d = sim.dump();
        for (auto& line : d["log"]) EXPECT_NE(line["level"], "error") << scene << ": " << line["text"];
    }
}

}  // namespace
}  // namespace quillo
