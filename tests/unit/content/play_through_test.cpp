// A player with a mouse: from the level menu into each of the six levels and back, and from
// the last levels of the game so far on to the next one, by pointer events on the screen as
// `quillo sim` feeds them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../app/sim_harness.h"
#include "app/commands.h"
#include "core/json.h"
#include "core/log.h"
#include "menu_taps.h"
#include "platform/store/settings_store.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

using testing::click;
using testing::itemOf;
using testing::onScreen;
using testing::Pixel;

// The level's pause button and the pause menu's "Levels" button.
constexpr Pixel kPause{492, 45};
constexpr Pixel kPauseLevels{270, 546};

TEST(PlayThrough, EachOfTheSixLevelsOpensFromTheLevelMenuAndLeadsBack) {
    for (int level = 1; level <= 6; ++level) {
        SimHarness sim("play-through-" + std::to_string(level));
        {
            // A player who has opened the first six levels.
            Log log;
            log.setEcho(false);
            SettingsStore store = SettingsStore::open(sim.data(), log);
            store.setInt("FirstWelcome", 1);
            for (int n = 1; n <= 36; ++n)
                store.setString("Quillo_" + std::to_string(n),
                                std::string("P1:") + (n <= 6 ? "0" : "1") + ";P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0");
        }
        Json script = Json::array();
        for (Json part : {click(1.0, itemOf(level)), click(4.0, kPause), click(5.0, kPauseLevels)})
            for (auto& e : part) script.push_back(e);
        ASSERT_EQ(sim.attempt({"--scene", "QuilloLevels", "--seconds", "7"}, script), kExitOk) << sim.err();
        Json d = sim.dump();
        std::vector<std::string> scenes;
        for (auto& e : d["events"])
            if (e["kind"] == "scene") scenes.push_back(e["detail"]["name"]);
        EXPECT_EQ(scenes, (std::vector<std::string>{"QuilloLevels", "Level" + std::to_string(level), "QuilloLevels"}))
            << "level " << level;
        for (auto& line : d["log"]) EXPECT_NE(line["level"], "error") << line["text"];
    }
}


// The last levels of the game so far, each won by hand (as its hint shows) and left by the
// winning screen's Next button: it unlocks the next level and opens it, or, while that level
// is not built yet, goes back to the level menu with one log line. The last level of the game
// says so on its winning screen, and its Next leads to the main menu.
struct WonByHand {
    int number;
    const char* script;  // under the test fixtures
    const char* seconds;  // when the winning screen shows its Next button
};

class PlayThroughNext : public ::testing::TestWithParam<WonByHand> {};

TEST_P(PlayThroughNext, NextUnlocksTheNextLevelAndOpensItOrLeadsBackWhileItIsMissing) {
    const WonByHand& c = GetParam();
    const std::string scene = "Level" + std::to_string(c.number);
    const std::string nextScene = "Level" + std::to_string(c.number + 1);
    const bool nextBuilt = fs::exists(fs::path(QUILLO_SOURCE_CONTENT) / "levels" / (nextScene + ".json"));
    const bool lastLevel = c.number == 36;
    fs::path dir = fs::temp_directory_path() / ("quillo-play-through-" + scene + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path data = dir / "data";
    {
        Log log;
        log.setEcho(false);
        SettingsStore store = SettingsStore::open(data, log);
        store.setInt("FirstWelcome", 1);
        store.setString("Quillo_" + std::to_string(c.number), "P1:0;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0");
    }
    std::string hand = std::string(QUILLO_TEST_FIXTURES) + "/" + c.script;
    std::string dump = (dir / "dump.json").string();
    auto play = [&](const std::string& script, const std::string& seconds, fs::path data) {
        std::ostringstream out, err;
        EXPECT_EQ(runSimCommand({"--scene", scene, "--seconds", seconds, "--script", script, "--dump", dump,
                                 "--data-dir", data.string()},
                                out, err),
                  kExitOk)
            << err.str();
        return Json::parse(std::ifstream(dump));
    };
    Json won = play(hand, c.seconds, dir / "first-look");
    Json button = Json::object();
    for (auto& o : won["objects"])
        if (o["path"] == "UI/WinningScreen/Next") button = o;
    ASSERT_TRUE(button.value("active", false)) << "no Next button on the winning screen";
    bool finishedLine = false;
    for (auto& o : won["objects"])
        if (o["path"] == "UI/WinningScreen/GameFinished") finishedLine = o.value("active", false);
    EXPECT_EQ(finishedLine, lastLevel) << "\"You finished the game!\" shows on the last level only";
    Json script = Json::parse(std::ifstream(hand));
    const double at = std::stod(c.seconds);
    for (auto& e : click(at, onScreen(button["position"]))) script.push_back(e);
    fs::path scriptFile = dir / "script.json";
    std::ofstream(scriptFile) << script.dump();
    Json d = play(scriptFile.string(), std::to_string(at + 3.5), data);
    std::vector<std::string> scenes;
    for (auto& e : d["events"])
        if (e["kind"] == "scene") scenes.push_back(e["detail"]["name"]);
    int missing = 0;
    for (auto& line : d["log"])
        missing += line["text"] == "Scene '" + nextScene + "' is not in the content; back to the level menu \"QuilloLevels\"";
    if (lastLevel) {
        EXPECT_EQ(scenes, (std::vector<std::string>{scene, "mainMenu"}));
        EXPECT_EQ(missing, 0);
    } else if (nextBuilt) {
        EXPECT_EQ(scenes, (std::vector<std::string>{scene, nextScene}));
        EXPECT_EQ(missing, 0);
    } else {
        EXPECT_EQ(scenes, (std::vector<std::string>{scene, "QuilloLevels"}));
        EXPECT_EQ(missing, 1);
    }
    std::string next = d["settings"].value("Quillo_" + std::to_string(c.number + 1), "");
    EXPECT_EQ(next.rfind("P1:0;", 0), 0u) << nextScene << " is unlocked: " << next;
    std::string record = d["settings"].value("Quillo_" + std::to_string(c.number), "");
    EXPECT_EQ(record.rfind("P1:0;P2:", 0), 0u) << record;
    EXPECT_NE(record.rfind("P1:0;P2:;", 0), 0u) << "the finish is stored: " << record;
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(LastLevels, PlayThroughNext,
                         ::testing::Values(WonByHand{21, "levels_b/level21-solved-by-hand.json", "19.5"},
                                           WonByHand{22, "level_moves/level22-switch-then-send.json", "14"},
                                           WonByHand{23, "level_moves/level23-box-then-ball.json", "16"},
                                           WonByHand{29, "level_moves/level29-hint.json", "12"},
                                           WonByHand{30, "level_moves/level30-hint.json", "21"},
                                           WonByHand{31, "level_moves/level31-hint.json", "20"},
                                           WonByHand{36, "level_moves/level36-hint.json", "18"}),
                         [](const ::testing::TestParamInfo<WonByHand>& i) {
                             return "Level" + std::to_string(i.param.number);
                         });

}  // namespace
}  // namespace quillo
