// The main menu's settings panel played with a pointer, as a player does, in `quillo sim`
// runs that share one data folder: the music and sound switches dragged off and on, what the
// store holds afterwards, what the next level plays, and where the knobs stand after a
// restart; the language chosen by button, followed by the slider and kept for the next
// start; and "Erase all data", after which the switches hold and clicks are heard.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../app/sim_harness.h"
#include "app/commands.h"
#include "core/json.h"
#include "platform/store/settings_command.h"

namespace quillo {
namespace {

// A point of the 720 x 1280 menu layout (origin at the centre, y up).
struct UiPoint {
    float x, y;
};

// The sim's 540 x 960 screen shows the layout at 3/4.
Json screenOf(UiPoint p) { return Json::array({270.0 + 0.75 * p.x, 480.0 - 0.75 * p.y}); }

// Where the menu puts its controls.
constexpr UiPoint kSettingsButton{-252, -540};
constexpr UiPoint kMusicOn{265, 330}, kMusicOff{115, 330};  // the knob at each end of its track
constexpr UiPoint kSoundOn{265, 220}, kSoundOff{115, 220};
constexpr UiPoint kFrenchButton{190, 20 - 72};
constexpr UiPoint kErase{0, -410}, kEraseYes{-125, -120};

class SettingsPanelTest : public ::testing::Test {
protected:

    void click(double t, UiPoint p) {
        script_.push_back({{"time", t}, {"event", "pointer-down"}, {"screen", screenOf(p)}});
        script_.push_back({{"time", t + 0.05}, {"event", "pointer-up"}, {"screen", screenOf(p)}});
    }
    // A finger pressed on `from`, slid over a tenth of a second in small steps, lifted at `to`.
    void drag(double t, UiPoint from, UiPoint to) {
        script_.push_back({{"time", t}, {"event", "pointer-down"}, {"screen", screenOf(from)}});
        for (int i = 1; i <= 6; ++i) {
            float f = static_cast<float>(i) / 6;
            UiPoint p{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
            script_.push_back({{"time", t + 0.02 * i}, {"event", "pointer-move"}, {"screen", screenOf(p)}});
        }
        script_.push_back({{"time", t + 0.15}, {"event", "pointer-up"}, {"screen", screenOf(to)}});
    }

    // Runs `scene` with the script gathered so far (then cleared), in the shared data folder.
    Json run(const std::string& scene, double seconds) {
        std::vector<std::string> args = {"--scene", scene, "--seconds", std::to_string(seconds)};
        if (script_.empty()) return sim_.run(args);
        Json script = std::move(script_);
        script_ = Json::array();
        return sim_.run(args, script);
    }

    static const Json& object(const Json& dump, const std::string& path) { return dump::object(dump, path); }
    static float barValue(const Json& dump, const std::string& path) {
        return object(dump, path)["components"]["UiScrollBar"]["value"].get<float>();
    }
    // The knob's place along its track, in interface units from the track's centre (the dump
    // gives world positions; the menu's root is 1280 interface units for 2 world units).
    static float knobX(const Json& dump, const std::string& path) {
        float knob = object(dump, path + "/Knob")["position"][0].get<float>();
        float track = object(dump, path)["position"][0].get<float>();
        return (knob - track) * 640.0f;
    }
    // The clips started on the music managers' sources after `from` seconds.
    static std::vector<std::string> musicPlayed(const Json& dump, double from = 0) {
        static const std::set<std::string> tracks{"intro", "menu", "level1", "level2", "level3", "level4", "level5", "level6"};
        std::vector<std::string> out;
        for (const auto& e : dump["events"])
            if (e["kind"] == "audio-play" && e["time"].get<double>() >= from &&
                tracks.count(e["detail"]["clip"].get<std::string>()))
                out.push_back(e["detail"]["clip"].get<std::string>());
        return out;
    }
    static int clicksHeard(const Json& dump, double from) {
        int n = 0;
        for (const auto& e : dump["events"])
            if (e["kind"] == "audio-play" && e["time"].get<double>() >= from && e["detail"]["clip"] == "click") ++n;
        return n;
    }

    SimHarness sim_{std::string("settings-panel-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    Json script_ = Json::array();
};

const char* kMusicSwitch = "UI/Settings/Music/Switch";
const char* kSoundSwitch = "UI/Settings/Sound/Switch";

TEST_F(SettingsPanelTest, SwitchesDraggedOffSilenceTheNextLevelAndAreShownThereAfterARestart) {
    click(0.8, kSettingsButton);
    drag(1.2, kMusicOn, kMusicOff);
    drag(1.6, kSoundOn, kSoundOff);
    Json off = run("mainMenu", 2.2);
    EXPECT_EQ(off["settings"]["Music"], 0);
    EXPECT_EQ(off["settings"]["Sound"], 0);
    EXPECT_EQ(barValue(off, kMusicSwitch), 0.0f);
    EXPECT_EQ(clicksHeard(off, 1.7), 0) << "sound off: the switch's own click is silent";

    Json level = run("Level1", 2.0);
    EXPECT_EQ(musicPlayed(level), std::vector<std::string>{}) << "music off: the level plays none";

    // A restart shows the knobs where they were left.
    click(0.8, kSettingsButton);
    Json restarted = run("mainMenu", 1.2);
    for (const char* path : {kMusicSwitch, kSoundSwitch}) {
        EXPECT_EQ(barValue(restarted, path), 0.0f) << path;
        EXPECT_NEAR(knobX(restarted, path), -75.0f, 0.01f) << path << ": the knob shows off";
    }
    EXPECT_EQ(musicPlayed(restarted), std::vector<std::string>{});

    // Dragged on again: the menu music starts at once and the next level plays its track.
    click(0.8, kSettingsButton);
    drag(1.2, kMusicOff, kMusicOn);
    drag(1.6, kSoundOff, kSoundOn);
    Json on = run("mainMenu", 2.2);
    EXPECT_EQ(on["settings"]["Music"], 1);
    EXPECT_EQ(on["settings"]["Sound"], 1);
    EXPECT_EQ(musicPlayed(on, 1.2), std::vector<std::string>{"menu"});
    EXPECT_NEAR(knobX(on, kMusicSwitch), 75.0f, 0.01f);
    Json next = run("Level1", 2.0);
    std::vector<std::string> played = musicPlayed(next);
    ASSERT_EQ(played.size(), 1u) << "one level track per start";
    EXPECT_EQ(played[0].rfind("level", 0), 0u) << played[0];
}

TEST_F(SettingsPanelTest, TheLanguageChosenByButtonMovesTheSliderAndIsKeptForTheNextStart) {
    click(0.8, kSettingsButton);
    click(1.2, kFrenchButton);
    Json chosen = run("mainMenu", 1.6);
    EXPECT_EQ(chosen["settings"]["Language"], "FRE");
    const Json& slider = object(chosen, "UI/Settings/Language/Slider")["components"]["UiSlider"];
    EXPECT_NEAR(slider["value"].get<float>(), 2.0f / 8, 1e-5) << "FRE is the third of nine on the slider";

    click(0.8, kSettingsButton);
    Json next = run("mainMenu", 1.2);
    EXPECT_EQ(object(next, "UI/Settings/Title")["components"]["UiLabel"]["text"], "Paramètres");
    EXPECT_NEAR(object(next, "UI/Settings/Language/Slider")["components"]["UiSlider"]["value"].get<float>(), 2.0f / 8,
                1e-5);
}

TEST_F(SettingsPanelTest, AnUnknownStoredLanguageFallsBackToEnglishWithOneLine) {
    {
        std::vector<std::string> args = {"set-string", "Language", "KLINGON", "--data-dir", sim_.data().string()};
        std::ostringstream out, err;
        ASSERT_EQ(runSettingsCommand(args, out, err), kExitOk) << err.str();
    }
    click(0.8, kSettingsButton);
    Json d = run("mainMenu", 1.2);
    EXPECT_EQ(object(d, "UI/Settings/Title")["components"]["UiLabel"]["text"], "Settings");
    int lines = 0;
    for (const auto& l : d["log"]) lines += l["text"].get<std::string>().find("KLINGON") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(SettingsPanelTest, EraseAllDataKeepsTheSwitchesAndTheClicksAreHeardAfterIt) {
    click(0.8, kSettingsButton);
    drag(1.2, kMusicOn, kMusicOff);
    click(1.6, kFrenchButton);
    click(2.0, kErase);
    click(2.4, kEraseYes);
    click(2.8, kFrenchButton);  // any button: its click is heard
    Json d = run("mainMenu", 3.2);
    EXPECT_EQ(d["settings"]["Music"], 0) << "the player's music switch is kept";
    EXPECT_EQ(d["settings"]["Sound"], 1) << "written where absent, so sound plays on";
    EXPECT_EQ(d["settings"]["Language"], "FRE");
    EXPECT_TRUE(d["settings"].contains("AtlasResolution"));
    EXPECT_GE(clicksHeard(d, 2.7), 1);
}

}  // namespace
}  // namespace quillo
