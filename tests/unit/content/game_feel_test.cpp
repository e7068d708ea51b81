// How the game answers the player, through `quillo sim` on the real content: the winning
// screen's count-up and "New best!" (only when the stored record got better), a toy popping
// on spikes with a burst, a sound and a camera shake before the replay, the timer bar saying
// "Out of time", a touch on a mechanism answered, and impact sounds that stay within their rate under a falling pile of boxes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../app/sim_harness.h"
#include "app/commands.h"
#include "core/json.h"
#include "platform/store/settings_command.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

class GameFeel : public ::testing::Test {
protected:
    std::string data() const { return sim_.data().string(); }
    void store(const std::string& key, const std::string& text) {
        std::ostringstream out, err;
        ASSERT_EQ(runSettingsCommand({"set-string", key, text, "--data-dir", data()}, out, err), kExitOk) << err.str();
    }
    // A level file of our own (file name Level7.json, as a level's name must be).
    std::string level(const std::string& body) {
        fs::path file = sim_.dir() / "Level7.json";
        std::ofstream(file) << body;
        return file.string();
    }
    Json sim(std::vector<std::string> args) { return sim_.run(std::move(args)); }
    static const Json& object(const Json& dump, const std::string& path) { return dump::object(dump, path); }
    static const Json& component(const Json& dump, const std::string& path, const std::string& type) {
        return object(dump, path)["components"][type];
    }
    static bool active(const Json& dump, const std::string& path) { return object(dump, path).value("active", false); }
    static std::vector<double> plays(const Json& dump, const std::string& clip) {
        std::vector<double> at;
        for (auto& e : dump["events"])
            if (e["kind"] == "audio-play" && e["detail"].dump().find("\"" + clip + "\"") != std::string::npos)
                at.push_back(e["time"].get<double>());
        return at;
    }

    SimHarness sim_{std::string("game-feel-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

const std::string kSwipe = std::string(QUILLO_TEST_FIXTURES) + "/levels_a/level1-swipe-down.json";

TEST_F(GameFeel, NewBestShowsOnlyWhenTheStoredRecordGotBetter) {
    struct Case {
        const char* name;
        const char* stored;  // the level's record before the run; empty for none
        bool newBest;
    } cases[] = {
        {"first finish", "", true},
        {"better than a poor record", "P1:0;P2:5;P3:29.5;P4:0;P5:0;P6:0;P7:0;P8:1;P9:4;P10:0", true},
        {"worse than a perfect record", "P1:0;P2:160;P3:3.1;P4:4;P5:3;P6:4;P7:4;P8:2;P9:2;P10:0", false},
    };
    for (const Case& c : cases) {
        fs::remove_all(sim_.data());
        if (*c.stored) store("Quillo_1", c.stored);
        Json d = sim({"--scene", "Level1", "--seconds", "12", "--script", kSwipe});
        const Json& lm = component(d, "Level", "LevelManager");
        ASSERT_EQ(lm["State"], "Finished") << c.name;
        ASSERT_TRUE(active(d, "UI/WinningScreen")) << c.name;
        EXPECT_EQ(lm["NewBest"], c.newBest) << c.name;
        EXPECT_EQ(active(d, "UI/WinningScreen/NewBest"), c.newBest) << c.name;
        if (c.newBest) {
            EXPECT_EQ(component(d, "UI/WinningScreen/NewBest", "UiLabel")["text"], "New best!") << c.name;
        }

        // At rest the screen shows this run: the whole score, its batteries, its seconds, its cup.
        int score = lm["RunScore"];
        EXPECT_EQ(component(d, "UI/WinningScreen/Score", "UiLabel")["text"], std::to_string(score)) << c.name;
        EXPECT_EQ(component(d, "UI/WinningScreen/Batteries", "UiSprite")["spriteName"], "power_3") << c.name;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f s", lm["RunSeconds"].get<double>());
        EXPECT_EQ(component(d, "UI/WinningScreen/Seconds", "UiLabel")["text"], seconds) << c.name;
        EXPECT_TRUE(active(d, "UI/WinningScreen/Cup")) << c.name;
        EXPECT_EQ(component(d, "UI/WinningScreen/Cup", "UiSprite")["spriteName"],
                  "cup_" + std::to_string(lm["RunScoreRating"].get<int>()))
            << c.name;
        EXPECT_FALSE(component(d, "UI/WinningScreen/CupCaption", "UiLabel")["text"].get<std::string>().empty());
        // A battery's sound with each battery as it fills, and confetti over the screen.
        EXPECT_EQ(plays(d, "battery").size(), 3u + 3u) << c.name;  // three taken in play, three on the screen
        EXPECT_GT(object(d, "Confetti")["particles"]["emitted"].get<int>(), 0) << c.name;
    }
}

TEST_F(GameFeel, TheWinningScreenCountsUpBeforeItRests) {
    Json atRest = sim({"--scene", "Level1", "--seconds", "12", "--script", kSwipe});
    const Json& show = component(atRest, "UI/WinningScreen", "WinningScreenShow");
    double shownAt = 12 - show["elapsed"].get<double>();
    int score = component(atRest, "Level", "LevelManager")["RunScore"];
    ASSERT_GT(score, 40);

    fs::remove_all(sim_.data());
    Json mid = sim({"--scene", "Level1", "--seconds", std::to_string(shownAt + 0.35), "--script", kSwipe});
    ASSERT_TRUE(active(mid, "UI/WinningScreen"));
    int shown = std::stoi(component(mid, "UI/WinningScreen/Score", "UiLabel")["text"].get<std::string>());
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, score);
    EXPECT_EQ(component(mid, "UI/WinningScreen/Batteries", "UiSprite")["spriteName"], "power_1");
    EXPECT_FALSE(active(mid, "UI/WinningScreen/Cup"));
    EXPECT_FALSE(active(mid, "UI/WinningScreen/NewBest"));
    EXPECT_GT(object(mid, "Confetti")["particles"]["alive"].get<int>(), 0);
}

// A ball dropped onto spikes, with nothing to save it.
constexpr const char* kSpikeDrop = R"({
  "number": 7, "theme": "bg_meadow", "time": 30, "timer": 2,
  "pieces": [
    {"piece": "Ball", "at": [0, 0]},
    {"piece": "Spikes", "at": [0, -3.8], "width": 2},
    {"piece": "Goal", "at": [1.6, 3.0], "flag": 0},
    {"piece": "Walls"}
  ]
})";

TEST_F(GameFeel, AToyOnSpikesPopsWithABurstASoundAndAShakeThenTheLevelReplays) {
    std::string file = level(kSpikeDrop);
    // The ball falls about 3.5 units: on the spikes after some 0.85 s.
    Json d = sim({"--level", file, "--seconds", "1.1"});
    EXPECT_EQ(component(d, "Spikes", "TouchReaction")["reactions"], 1);
    EXPECT_FALSE(component(d, "Ball", "SpriteRenderer")["enabled"].get<bool>());
    EXPECT_GT(object(d, "Spikes/Pop")["particles"]["alive"].get<int>(), 10);
    EXPECT_TRUE(object(d, "Main Camera")["tween"]["playing"].get<bool>());
    EXPECT_EQ(plays(d, "pop").size(), 1u);
    int loads = 0;
    for (auto& e : d["events"]) loads += e["kind"] == "scene";
    EXPECT_EQ(loads, 1);  // not yet replayed

    Json later = sim({"--level", file, "--seconds", "2.5"});
    loads = 0;
    for (auto& e : later["events"]) loads += e["kind"] == "scene";
    EXPECT_EQ(loads, 2);  // replayed a second after the pop
}

TEST_F(GameFeel, TheTimerBarSaysOutOfTimeAndTheLevelGoesOn) {
    std::string calm = level(R"({"number": 7, "theme": "bg_meadow", "time": 30, "timer": 1,
      "pieces": [{"piece": "Ball", "at": [-1.6, -3.5]}, {"piece": "Goal", "at": [1.6, 3.0], "flag": 0}, {"piece": "Walls"}]})");
    Json early = sim({"--level", calm, "--seconds", "0.8"});
    EXPECT_FALSE(active(early, "UI/Normal/Timer/OutOfTime"));
    Json out = sim({"--level", calm, "--seconds", "1.6"});
    EXPECT_TRUE(active(out, "UI/Normal/Timer/OutOfTime"));
    EXPECT_EQ(component(out, "UI/Normal/Timer/OutOfTime", "UiLabel")["text"], "Out of time");
    EXPECT_EQ(component(out, "Level", "LevelManager")["State"], "Running");
}

TEST_F(GameFeel, ImpactSoundsStayWithinTheirRateUnderAPileOfBoxes) {
    std::string pieces;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col) {
            char piece[160];
            std::snprintf(piece, sizeof piece, R"({"piece": "Box", "name": "Box%d_%d", "at": [%.2f, %.2f]},)", row, col,
                          -1.5 + col * 1.0 + (row % 2) * 0.3, -1.0 + row * 0.9);
            pieces += piece;
        }
    std::string file = level(std::string(R"({"number": 7, "theme": "bg_meadow", "time": 30, "timer": 60, "pieces": [)") +
                             pieces + R"({"piece": "Goal", "at": [1.6, 3.0], "flag": 0}, {"piece": "Walls"}]})");
    Json d = sim({"--level", file, "--seconds", "4"});
    const Json& limiter = component(d, "Impacts", "ImpactSoundLimiter");
    int limit = limiter["MaxPerSecond"];
    std::vector<double> at = plays(d, "impact");
    ASSERT_GT(at.size(), 3u) << "a falling pile makes itself heard";
    EXPECT_EQ(static_cast<int>(at.size()), limiter["played"].get<int>());
    EXPECT_GT(limiter["dropped"].get<int>(), 0) << "the pile hit more often than the limit lets through";
    // No second of the run holds more knocks than the limit.
    for (size_t i = 0; i < at.size(); ++i) {
        int within = 0;
        for (size_t j = i; j < at.size() && at[j] - at[i] < 1.0; ++j) ++within;
        EXPECT_LE(within, limit) << "from " << at[i] << " s";
    }

    // With the sound switched off the pile is silent.
    std::ostringstream out, err;
    ASSERT_EQ(runSettingsCommand({"set-int", "Sound", "0", "--data-dir", data()}, out, err), kExitOk);
    Json quiet = sim({"--level", file, "--seconds", "4"});
    EXPECT_TRUE(plays(quiet, "impact").empty());
}

// Three toys: one resting, one falling from high up, one dropped into the basket.
constexpr const char* kThreeFaces = R"({
  "number": 7, "theme": "bg_meadow", "time": 30, "timer": 60, "toys": 3,
  "pieces": [
    {"piece": "Box", "name": "Resting", "at": [-1.8, -3.5]},
    {"piece": "Ball", "name": "Falling", "at": [-0.4, 3.6]},
    {"piece": "Star", "name": "Landed", "at": [1.6, -2.2]},
    {"piece": "Goal", "at": [1.6, -3.05], "flag": 0},
    {"piece": "Walls"}
  ]
})";

TEST_F(GameFeel, ToysFacesReactCalmAtRestWorriedAtSpeedHappyInTheBasket) {
    std::string file = level(kThreeFaces);
    Json d = sim({"--level", file, "--seconds", "0.9"});
    EXPECT_EQ(object(d, "Resting")["animator"]["state"], "Idle");
    EXPECT_GT(object(d, "Falling")["velocity"][1].get<double>() * -1, 4.5);
    EXPECT_EQ(object(d, "Falling")["animator"]["state"], "Worried");
    EXPECT_EQ(object(d, "Landed")["animator"]["state"], "Happy");
    EXPECT_EQ(component(d, "Landed", "SpriteRenderer")["sprite"], "toy_star_happy");
    EXPECT_EQ(component(d, "Goal", "TouchReaction")["reactions"], 1);
    EXPECT_TRUE(object(d, "GoalFront")["tween"]["playing"].get<bool>() ||
                object(d, "GoalFront")["tween"]["time"].get<double>() > 0);

    // Calm again once it lies still, and a calm face blinks now and then.
    Json later = sim({"--level", file, "--seconds", "4.0"});
    EXPECT_EQ(object(later, "Falling")["animator"]["state"], "Idle");
    EXPECT_EQ(object(later, "Landed")["animator"]["state"], "Happy");  // for good
}

TEST_F(GameFeel, TouchesOnTheRopeRippleAndOneThatDoesNothingGetsASoftNo) {
    fs::path script = sim_.dir() / "touches.json";
    // Level 1's rope: a quick tap (it stops the rope), a long still press (neither tap nor
    // swipe), then a real swipe down it.
    std::ofstream(script) << R"([
      {"time": 1.0, "event": "pointer-down", "world": [0, 2.2]},
      {"time": 1.1, "event": "pointer-up", "world": [0, 2.2]},
      {"time": 1.5, "event": "pointer-down", "world": [0, 2.2]},
      {"time": 1.55, "event": "pointer-move", "world": [0, 2.17]},
      {"time": 2.4, "event": "pointer-up", "world": [0, 2.17]},
      {"time": 3.0, "event": "pointer-down", "world": [0, 2.2]},
      {"time": 3.05, "event": "pointer-move", "world": [0, 1.7]},
      {"time": 3.1, "event": "pointer-move", "world": [0, 1.2]},
      {"time": 3.15, "event": "pointer-up", "world": [0, 1.2]}])";
    struct Step {
        const char* seconds;
        int ripples, refusals;
    } steps[] = {{"1.3", 1, 0}, {"2.6", 1, 1}, {"3.2", 2, 1}};
    for (const Step& s : steps) {
        fs::remove_all(sim_.data());
        Json d = sim({"--scene", "Level1", "--seconds", s.seconds, "--script", script.string()});
        const Json& feedback = component(d, "TouchInput", "TouchRipple");
        EXPECT_EQ(feedback["ripples"], s.ripples) << "after " << s.seconds << " s";
        EXPECT_EQ(feedback["refusals"], s.refusals) << "after " << s.seconds << " s";
        EXPECT_EQ(plays(d, "nope").size(), static_cast<size_t>(s.refusals)) << "after " << s.seconds << " s";
    }
}
}  // namespace
}  // namespace quillo
