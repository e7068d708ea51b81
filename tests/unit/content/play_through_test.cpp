// A player with a mouse: from the level menu into each of the six levels and back, and from
// the last level of the game so far on to the next one, by pointer events on the screen as
// `quillo sim` feeds them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/commands.h"
#include "core/json.h"
#include "core/log.h"
#include "platform/store/settings_store.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

struct Pixel {
    double x, y;  // on the sim's 540 x 960 screen
};

Json click(double time, Pixel p) {
    Json events = Json::array();
    events.push_back({{"time", time}, {"event", "pointer-down"}, {"screen", {p.x, p.y}}});
    events.push_back({{"time", time + 0.05}, {"event", "pointer-up"}, {"screen", {p.x, p.y}}});
    return events;
}

// The level menu's first page (3 rows of 4), the level's pause button, the pause menu's
// "Levels" button.
Pixel itemOf(int level) {
    int i = level - 1;
    return {78.0 + 128.0 * (i % 4), 325.0 + 177.0 * (i / 4)};
}
constexpr Pixel kPause{492, 45};
constexpr Pixel kPauseLevels{270, 546};

TEST(PlayThrough, EachOfTheSixLevelsOpensFromTheLevelMenuAndLeadsBack) {
    fs::path dir = fs::temp_directory_path() / ("quillo-play-through-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (int level = 1; level <= 6; ++level) {
        fs::path data = dir / ("data" + std::to_string(level));
        {
            // A player who has opened the first six levels.
            Log log;
            log.setEcho(false);
            SettingsStore store = SettingsStore::open(data, log);
            store.setInt("FirstWelcome", 1);
            for (int n = 1; n <= 36; ++n)
                store.setString("Quillo_" + std::to_string(n),
                                std::string("P1:") + (n <= 6 ? "0" : "1") + ";P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0");
        }
        Json script = Json::array();
        for (Json part : {click(1.0, itemOf(level)), click(4.0, kPause), click(5.0, kPauseLevels)})
            for (auto& e : part) script.push_back(e);
        fs::path scriptFile = dir / ("script" + std::to_string(level) + ".json");
        std::ofstream(scriptFile) << script.dump();
        std::string dump = (dir / ("dump" + std::to_string(level) + ".json")).string();
        std::ostringstream out, err;
        ASSERT_EQ(runSimCommand({"--scene", "QuilloLevels", "--seconds", "7", "--script", scriptFile.string(), "--dump",
                                 dump, "--data-dir", data.string()},
                                out, err),
                  kExitOk)
            << err.str();
        Json d = Json::parse(std::ifstream(dump));
        std::vector<std::string> scenes;
        for (auto& e : d["events"])
            if (e["kind"] == "scene") scenes.push_back(e["detail"]["name"]);
        EXPECT_EQ(scenes, (std::vector<std::string>{"QuilloLevels", "Level" + std::to_string(level), "QuilloLevels"}))
            << "level " << level;
        for (auto& line : d["log"]) EXPECT_NE(line["level"], "error") << line["text"];
    }
    fs::remove_all(dir);
}


// Where an interface object is drawn on the sim's 540 x 960 screen: the interface camera shows
// two units of height, centred.
Pixel onScreen(const Json& position) {
    return {270.0 + 480.0 * position[0].get<double>(), 480.0 - 480.0 * position[1].get<double>()};
}

TEST(PlayThrough, FinishingLevel21UnlocksLevel22WhoseMissingSceneLeadsBackToTheLevelMenu) {
    fs::path dir = fs::temp_directory_path() / ("quillo-play-through-21-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path data = dir / "data";
    {
        Log log;
        log.setEcho(false);
        SettingsStore store = SettingsStore::open(data, log);
        store.setInt("FirstWelcome", 1);
        store.setString("Quillo_21", "P1:0;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0");
    }
    // Raise both chains, carry them across, lower both (by hand, as the hint shows); the
    // winning screen then shows its Next button.
    std::string hand = std::string(QUILLO_TEST_FIXTURES) + "/levels_b/level21-solved-by-hand.json";
    std::string dump = (dir / "dump.json").string();
    auto play = [&](const std::string& script, const char* seconds, fs::path data) {
        std::ostringstream out, err;
        EXPECT_EQ(runSimCommand({"--scene", "Level21", "--seconds", seconds, "--script", script, "--dump", dump,
                                 "--data-dir", data.string()},
                                out, err),
                  kExitOk)
            << err.str();
        return Json::parse(std::ifstream(dump));
    };
    Json won = play(hand, "19.5", dir / "first-look");
    Json button = Json::object();
    for (auto& o : won["objects"])
        if (o["path"] == "UI/WinningScreen/Next") button = o;
    ASSERT_TRUE(button.value("active", false)) << "no Next button on the winning screen";
    Json script = Json::parse(std::ifstream(hand));
    for (auto& e : click(19.5, onScreen(button["position"]))) script.push_back(e);
    fs::path scriptFile = dir / "script.json";
    std::ofstream(scriptFile) << script.dump();
    Json d = play(scriptFile.string(), "23", data);
    std::vector<std::string> scenes;
    for (auto& e : d["events"])
        if (e["kind"] == "scene") scenes.push_back(e["detail"]["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Level21", "QuilloLevels"}));
    int missing = 0;
    for (auto& line : d["log"])
        missing += line["text"] == "Scene 'Level22' is not in the content; back to the level menu \"QuilloLevels\"";
    EXPECT_EQ(missing, 1);
    std::string next = d["settings"].value("Quillo_22", "");
    EXPECT_EQ(next.rfind("P1:0;", 0), 0u) << "Level 22 is unlocked: " << next;
    std::string record = d["settings"].value("Quillo_21", "");
    EXPECT_EQ(record.rfind("P1:0;P2:", 0), 0u) << record;
    EXPECT_NE(record.rfind("P1:0;P2:;", 0), 0u) << "the finish is stored: " << record;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quillo
