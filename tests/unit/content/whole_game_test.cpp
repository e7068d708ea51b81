// The whole game as one player plays it, in one sim run from a fresh data folder: the level
// menu's item opens the first level of each page (the menu paged by swipes), every level of
// the build list is won in order by pointer gestures equal to its hint, the winning screen's
// Next button opens the next level (its Levels button, at the end of a page, the level menu),
// and the last level's Next leads to the main menu. Then every record is read from the store.
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../app/sim_harness.h"
#include "app/commands.h"
#include "core/json.h"
#include "menu_taps.h"
#include "person_player.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;
using testing::click;
using testing::itemOf;
using testing::onScreen;
using testing::Pixel;

// A level's hint played as pointer gestures: tests/fixtures/level_moves/levelN-hint.json,
// or, for levels whose moves were written before that name, the script named here.
const std::map<int, std::string> kEarlierScripts = {
    {7, "level_moves/level7-run-in-time.json"},         {8, "level_moves/level8-hold.json"},
    {12, "level_moves/level12-two-crates-then-stick.json"}, {13, "level_moves/level13-on-the-lamp.json"},
    {14, "level_moves/level14-stick-then-belt.json"},   {15, "level_moves/level15-belt-then-stick.json"},
    {16, "level_moves/level16-belt-then-hold.json"},    {17, "level_moves/level17-tip-and-back.json"},
    {18, "level_moves/level18-three-toys.json"},        {19, "level_moves/level19-lift-then-lower.json"},
    {20, "level_moves/level20-belt-in-window.json"},    {21, "level_moves/level21-raise-carry-lower.json"},
    {22, "level_moves/level22-switch-then-send.json"},  {23, "level_moves/level23-box-then-ball.json"},
};

fs::path fixtures() { return QUILLO_TEST_FIXTURES; }

fs::path hintScript(int level) {
    fs::path own = fixtures() / "level_moves" / ("level" + std::to_string(level) + "-hint.json");
    if (fs::exists(own)) return own;
    auto earlier = kEarlierScripts.find(level);
    return earlier == kEarlierScripts.end() ? fs::path() : fixtures() / earlier->second;
}

int numberOf(const std::string& scene) { return std::stoi(scene.substr(5)); }

// Where the level interface's button is drawn: its place in the LevelUI template, in the
// interface's virtual pixels (1280 high, the sim's 960 screen pixels).
Pixel winningScreenButton(const std::string& name) {
    Json ui = Json::parse(std::ifstream(fs::path(QUILLO_SOURCE_CONTENT) / "templates" / "LevelUI.json"));
    for (auto& screen : ui["children"])
        if (screen["name"] == "WinningScreen")
            for (auto& button : screen["children"])
                if (button["name"] == name) {
                    const Json& p = button["position"];
                    return onScreen(Json::array({p[0].get<double>() / 640.0, p[1].get<double>() / 640.0}));
                }
    ADD_FAILURE() << "no WinningScreen/" << name << " in LevelUI";
    return {0, 0};
}

// A player's swipe to the next page of the level menu, at 60 fps.
Json nextPage(double time) {
    Json events = Json::array();
    const int frames = 18;
    for (int i = 0; i <= frames; ++i) {
        double x = 460.0 - 380.0 * i / frames;
        const char* kind = i == 0 ? "pointer-down" : "pointer-move";
        events.push_back({{"time", time + i / 60.0}, {"event", kind}, {"screen", {x, 560.0}}});
    }
    events.push_back({{"time", time + (frames + 1) / 60.0}, {"event", "pointer-up"}, {"screen", {80.0, 560.0}}});
    return events;
}

void append(Json& script, Json events, const Json& since) {
    for (auto& e : events) {
        e["since"] = since;
        script.push_back(std::move(e));
    }
}

// The field of a stored record ("P7" in "P1:0;...;P7:3;...").
std::string field(const std::string& record, const std::string& key) {
    std::istringstream in(record);
    std::string part;
    while (std::getline(in, part, ';'))
        if (part.rfind(key + ":", 0) == 0) return part.substr(key.size() + 1);
    return "(none)";
}

TEST(WholeGame, EveryLevelWonInOrderFromAFreshDataFolderEndsInTheMainMenu) {
    const std::vector<std::string> built = testing::levelScenes();
    ASSERT_FALSE(built.empty());
    // The build list: four menus, then the levels.
    Json buildList = Json::parse(std::ifstream(fs::path(QUILLO_SOURCE_CONTENT) / "build.json"));
    const int levelCount = static_cast<int>(buildList["scenes"].size()) - 4;
    // A player reaches a level only through the one before it: the chain is the levels built
    // from Level1 on without a gap.
    std::vector<int> chain;
    for (auto& scene : built) {
        int n = numberOf(scene);
        EXPECT_FALSE(hintScript(n).empty()) << scene << " has no pointer script equal to its hint (level_moves/level"
                                            << n << "-hint.json)";
        if (n == static_cast<int>(chain.size()) + 1) chain.push_back(n);
    }
    ASSERT_FALSE(chain.empty());
    const bool wholeGame = static_cast<int>(chain.size()) == levelCount;

    const Pixel next = winningScreenButton("Next"), levels = winningScreenButton("Levels");
    Json script = Json::array();
    std::vector<std::string> expected{"QuilloLevels"};
    double seconds = 4;
    for (size_t k = 0; k < chain.size(); ++k) {
        const int n = chain[k];
        const std::string scene = "Level" + std::to_string(n);
        if (k == 0 || (n - 1) % 12 == 0) {
            // From the level menu: swipe to the level's page, tap its item.
            Json since = {{"scene", "QuilloLevels"}};
            double t = 1.5;
            for (int page = 0; page < (n - 1) / 12; ++page, t += 1.2) append(script, nextPage(t), since);
            append(script, click(t + 0.5, itemOf(n)), since);
            seconds += t + 2;
        }
        fs::path moves = hintScript(n);
        ASSERT_FALSE(moves.empty()) << scene;
        Json own = Json::parse(std::ifstream(moves));
        ASSERT_FALSE(own.empty()) << moves;
        append(script, own, {{"scene", scene}});
        seconds += own.back()["time"].get<double>() + 9;
        const bool pageEnd = n % 12 == 0 && k + 1 < chain.size();
        const char* button = pageEnd ? "UI/WinningScreen/Levels" : "UI/WinningScreen/Next";
        append(script, click(0.6, pageEnd ? levels : next), {{"active", button}});
        expected.push_back(scene);
        if (pageEnd) expected.push_back("QuilloLevels");
    }
    // The last level's Next leads to the main menu; while later levels are missing the last one
    // built sends the player back to the level menu.
    expected.push_back(wholeGame ? "mainMenu" : "QuilloLevels");

    SimHarness sim("whole-game");
    ASSERT_EQ(sim.attempt({"--scene", "QuilloLevels", "--seconds", std::to_string(seconds)}, script), kExitOk)
        << sim.err();
    const Json d = sim.dump();

    std::vector<std::string> scenes;
    for (auto& e : d["events"])
        if (e["kind"] == "scene") scenes.push_back(e["detail"]["name"]);
    EXPECT_EQ(scenes, expected) << "the scenes in the order the player met them (a level twice is a replay)";
    for (auto& line : d["log"]) {
        EXPECT_NE(line["level"], "error") << line["text"];
        if (wholeGame) {
            EXPECT_EQ(line["text"].get<std::string>().find("is not in the content"), std::string::npos) << line["text"];
        }
    }
    for (int n : chain) {
        std::string record = d["settings"].value("Quillo_" + std::to_string(n), "");
        SCOPED_TRACE("Level" + std::to_string(n) + ": " + record);
        EXPECT_EQ(field(record, "P1"), "0") << "unlocked";
        EXPECT_EQ(field(record, "P8"), "1") << "finished once";
        EXPECT_EQ(field(record, "P7"), "3") << "with every battery";
        EXPECT_EQ(field(record, "P9"), "1") << "started once: no replay";
    }
    if (!wholeGame) {
        std::string after = d["settings"].value("Quillo_" + std::to_string(chain.size() + 1), "");
        EXPECT_EQ(field(after, "P1"), "0") << "the level after the last one built is unlocked: " << after;
    }
}

}  // namespace
}  // namespace quillo
