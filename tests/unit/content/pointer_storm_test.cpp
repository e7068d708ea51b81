// Every scene of the game under a storm of taps, drags and back-key presses at random
// places: the game must never crash or report an error, whatever a player does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/commands.h"
#include "core/json.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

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
    fs::path dir = fs::temp_directory_path() / ("quillo-pointer-storm-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const char* scenes[] = {"Intro", "mainMenu", "worldSelection", "QuilloLevels", "Level1",
                            "Level2", "Level3", "Level4", "Level5", "Level6"};
    unsigned seed = 7;
    for (const char* scene : scenes) {
        fs::path script = dir / (std::string(scene) + ".json");
        std::ofstream(script) << pointerStorm(seed++, 120).dump();
        std::string dump = (dir / (std::string(scene) + "-dump.json")).string();
        std::ostringstream out, err;
        ASSERT_EQ(runSimCommand({"--scene", scene, "--seconds", "15", "--script", script.string(), "--dump", dump,
                                 "--data-dir", (dir / "data").string()},
                                out, err),
                  kExitOk)
            << scene << ": " << err.str();
        Json d = Json::parse(std::ifstream(dump));
        for (auto& line : d["log"]) EXPECT_NE(line["level"], "error") << scene << ": " << line["text"];
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quillo
