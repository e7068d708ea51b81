// The game's own menu scenes (content/scenes) run through `quillo sim`: they load cleanly,
// the intro hands over to the main menu, pointer clicks lead from the main menu to level 1,
// and the settings panel switches the language.
#include <gtest/gtest.h>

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

// A point of the 720 x 1280 menu layout (origin at the centre, y up) on the sim's
// 540 x 960 screen.
struct UiPoint {
    float x, y;
};

struct Click {
    double time;
    UiPoint at;
};

// The layout shrinks by 540/720 = 0.75 about the screen's centre (270, 480), and y is subtracted
// because screen y grows downwards. kPlay (0, 130) lands on (270, 382.5) and kSettings (-252,
// -540) on (81, 885).
Json screenOf(UiPoint p) { return Json::array({270.0 + 0.75 * p.x, 480.0 - 0.75 * p.y}); }

// A click becomes a press and a release 0.05 s later at the same spot. The events come out in the
// order of the clicks and are not sorted, so callers list them by rising time.
Json scriptOf(const std::vector<Click>& clicks) {
    Json events = Json::array();
    for (const Click& c : clicks) {
        events.push_back({{"time", c.time}, {"event", "pointer-down"}, {"screen", screenOf(c.at)}});
        events.push_back({{"time", c.time + 0.05}, {"event", "pointer-up"}, {"screen", screenOf(c.at)}});
    }
    return events;
}

// The helpers run a scene to its end and hand back one JSON dump; the tests then read the log, the
// events and the final objects from it. Nothing is checked while the scene is running.
class MenuScenesTest : public ::testing::Test {
protected:
    // A scratch folder (and data folder) of its own for each run.
    SimHarness fresh() {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Googletest builds a new fixture for each test, so runs_ restarts at 0 there and the
        // test's name keeps the folders of different tests apart. The counter separates runs
        // inside one test, so saved records or a chosen language do not carry over to the next
        // loop pass.
        return SimHarness("menu-scenes-" + test + "-" + std::to_string(++runs_));
    }
    // Runs a scene of the real content in a fresh data folder; returns the dump.
    Json run(const std::string& scene, double seconds, const std::vector<Click>& clicks = {}) {
        SimHarness sim = fresh();
        std::vector<std::string> args = {"--scene", scene, "--seconds", std::to_string(seconds)};
        return clicks.empty() ? sim.run(args) : sim.run(args, scriptOf(clicks));
    }

    // Returns the messages rather than a count, so a failed comparison with an empty list prints
    // the errors themselves.
    static std::vector<std::string> errorLines(const Json& dump) {
        std::vector<std::string> lines;
        for (const auto& l : dump["log"])
            if (l["level"] == "error") lines.push_back(l["text"].get<std::string>());
        return lines;
    }
    // Names come in the order of the dump's events with repeats kept, the starting scene included.
    // A scene loaded twice therefore appears twice, which the test of the clicks relies on.
    static std::vector<std::string> scenesLoaded(const Json& dump) {
        std::vector<std::string> names;
        for (const auto& e : dump["events"])
            if (e["kind"] == "scene") names.push_back(e["detail"]["name"].get<std::string>());
        return names;
    }
    // Null when the dump has no object at that path. The parameter does not hide the namespace of
    // the same name, because a name before :: is looked up among namespaces and types only.
    static const Json* object(const Json& dump, const std::string& path) { return dump::find(dump, path); }
    static bool logHas(const Json& dump, const std::string& text) { return dump::logged(dump, text); }

    int runs_ = 0;
};

// Where the scenes put their controls (UI units).
constexpr UiPoint kPlay{0, 130};
constexpr UiPoint kSettings{-252, -540};
constexpr UiPoint kWorld1{0, 40};
constexpr UiPoint kLevelItem1{-255, 206};  // page 0, top left
constexpr UiPoint kLevelItem2{-85, 206};

TEST_F(MenuScenesTest, EachSceneLoadsWithoutErrors) {
    for (const char* scene : {"Intro", "mainMenu", "worldSelection", "QuilloLevels"}) {
        Json d = run(scene, 2.0);
        // Checked before the name is read; a failure here ends the whole test, so the scenes after
        // it are not tried.
        ASSERT_TRUE(d.contains("scene")) << scene;
        EXPECT_EQ(d["scene"]["name"], scene);
        EXPECT_EQ(errorLines(d), std::vector<std::string>{}) << scene;
        EXPECT_EQ(scenesLoaded(d), std::vector<std::string>{scene}) << scene << " stays put for two seconds";
    }
}

TEST_F(MenuScenesTest, TheLevelMenuShowsThirtySixItemsOnlyTheFirstOpen) {
    Json d = run("QuilloLevels", 1.0);
    int items = 0;
    for (int n = 1; n <= 36; ++n) {
        // Twelve items to a page, counted from zero: item 12 is on Page_0, item 13 on Page_1 and
        // item 36 on Page_2.
        std::string page = "Page_" + std::to_string((n - 1) / 12);
        const Json* item = object(d, "UI/LevelScrollView/Pages/" + page + "/LevelItem_" + std::to_string(n));
        // A missing item is skipped rather than dereferenced; the count after the loop then falls
        // short of 36 and fails the test.
        if (!item) continue;
        ++items;
        const Json& level = (*item)["components"]["Level"];
        EXPECT_EQ(level["LevelName"], "Quillo_" + std::to_string(n));
        EXPECT_EQ(level["UnLocked"], n == 1) << "level " << n;
        EXPECT_EQ(level["CharacterImageName"], n == 1 ? "char_unlocked" : "char_locked");
        EXPECT_EQ(level["CupImageName"], "cup_0");
        EXPECT_EQ(level["CrownImageName"], "crown_0");
        EXPECT_EQ((*item)["components"]["UiButton"]["isEnabled"], n == 1) << "a locked level cannot be opened";
    }
    EXPECT_EQ(items, 36);
}

TEST_F(MenuScenesTest, TheWorldCardShowsTheBatteriesOfTheBestFinishes) {
    struct Case {
        std::vector<int> bestPowers;  // levels 1, 2...
        const char* count;
        const char* sprite;
    };
    // The total of 108 is 36 levels times 3. The cases add up to 0, 3 + 2 = 5, 12 * 3 = 36 and 36
    // * 3 = 108, and a sum of 5 still shows the same sprite as 0.
    const Case cases[] = {
        {{}, "0/108", "power_0"},  // a fresh game shows no battery
        {{3, 2}, "5/108", "power_0"},
        {std::vector<int>(12, 3), "36/108", "power_1"},
        {std::vector<int>(36, 3), "108/108", "power_3"},
    };
    for (const Case& c : cases) {
        // One harness serves both the writing of the records and the run; the run() helper would
        // start in another, empty data folder and the card would show 0.
        SimHarness sim = fresh();
        for (size_t i = 0; i < c.bestPowers.size(); ++i) {
            // The case's number goes into both P4 and P7 while the other fields stay fixed. A 3
            // gives P1:0;P2:90;P3:40;P4:3;P5:2;P6:2;P7:3;P8:1;P9:1;P10:0.
            std::string record = "P1:0;P2:90;P3:40;P4:" + std::to_string(c.bestPowers[i]) + ";P5:2;P6:2;P7:" +
                                 std::to_string(c.bestPowers[i]) + ";P8:1;P9:1;P10:0";
            std::ostringstream out, err;
            const std::string key = "Quillo_" + std::to_string(i + 1);
            // Writes the record through the settings command into the sim's own data folder,
            // before the scene starts and reads it.
            ASSERT_EQ(runSettingsCommand({"set-string", key, record, "--data-dir", sim.data().string()},
                                         out, err),
                      kExitOk);
        }
        Json d = sim.run({"--scene", "worldSelection", "--seconds", "0.5"});
        ASSERT_NE(object(d, "UI/World1/Count"), nullptr);
        EXPECT_EQ((*object(d, "UI/World1/Count"))["components"]["UiLabel"]["text"], c.count);
        EXPECT_EQ((*object(d, "UI/World1/Power"))["components"]["UiSprite"]["spriteName"], c.sprite) << c.count;
        EXPECT_EQ(errorLines(d), std::vector<std::string>{}) << c.count;
    }
}

TEST_F(MenuScenesTest, TheIntroHandsOverToTheMainMenu) {
    // Six seconds leave room for the change of scene; the two-second run in
    // EachSceneLoadsWithoutErrors ends while the intro is still showing.
    Json d = run("Intro", 6.0);
    EXPECT_EQ(scenesLoaded(d), (std::vector<std::string>{"Intro", "mainMenu"}));
    EXPECT_EQ(errorLines(d), std::vector<std::string>{});
    bool introPlayed = false;
    for (const auto& e : d["events"])
        if (e["kind"] == "audio-play" && e["detail"]["clip"] == "intro") introPlayed = true;
    EXPECT_TRUE(introPlayed);
}

// Looks in the source content at run time, so the click test adapts to whether level 1 is present.
// A file in either folder is enough.
bool levelOneExists() {
    const fs::path content = QUILLO_SOURCE_CONTENT;
    return fs::exists(content / "scenes" / "Level1.json") || fs::exists(content / "levels" / "Level1.json");
}

TEST_F(MenuScenesTest, ClicksLeadFromTheMainMenuToLevelOne) {
    // A locked item (level 2) is clicked first: nothing opens.
    Json d = run("mainMenu", 8.0,
                 {{1.0, kPlay}, {3.0, kWorld1}, {5.0, kLevelItem2}, {6.0, kLevelItem1}});
    std::vector<std::string> scenes = scenesLoaded(d);
    // Must hold before the next check, which takes begin() + 4 and would run past the end of a
    // shorter list.
    ASSERT_GE(scenes.size(), 4u);
    // Without a Level1 file the fourth load is the level menu once more, so the list has four
    // entries in both cases.
    EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 4),
              (std::vector<std::string>{"mainMenu", "worldSelection", "QuilloLevels",
                                        levelOneExists()
                                            ? "Level1"
                                            : "QuilloLevels"}));
    EXPECT_EQ(scenes.size(), 4u) << "level 2 is locked and opens nothing";
    if (!levelOneExists()) {
        EXPECT_TRUE(logHas(d, "Scene 'Level1' is not in the content"));
    }
    // The clicks on level 2 and level 1 come at 5.0 and 6.0. A load later than 6.0, together with
    // the count of four, shows that the last load did not come from the locked item.
    bool levelTimeAfterItem = false;
    for (const auto& e : d["events"])
        if (e["kind"] == "scene" && e["time"].get<double>() > 6.0) levelTimeAfterItem = true;
    EXPECT_TRUE(levelTimeAfterItem) << "the level opens only after the level 1 click";
}

// Reads the expected text from the same language files the game ships, so rewording a translation
// does not break the test.
std::string textOf(const std::string& language, const std::string& key) {
    Json texts = Json::parse(std::ifstream(fs::path(QUILLO_SOURCE_CONTENT) / "i18n" / (language + ".json")));
    return texts[key].get<std::string>();
}

bool hasArabicPresentationForms(const std::string& utf8) {
    // U+FE70..U+FEFF are EF B9 B0 .. EF BB BF in UTF-8.
    for (size_t i = 0; i + 2 < utf8.size(); ++i) {
        // Plain char may be signed, and then the byte 0xEF would read as -17 and never equal 0xEF;
        // hence the casts.
        auto b0 = static_cast<unsigned char>(utf8[i]), b1 = static_cast<unsigned char>(utf8[i + 1]);
        if (b0 == 0xEF && (b1 == 0xB9 || b1 == 0xBA || b1 == 0xBB)) return true;
    }
    return false;
}

TEST_F(MenuScenesTest, SettingsLanguageButtonsAndSliderSwitchTheLabels) {
    // The order matters: the index of a language is also its place in the grid of buttons and its
    // stop on the slider.
    const std::vector<std::string> languages = {"ENG", "ARA", "FRE", "RUS", "SPA", "GER", "JAP", "KOR", "CHI"};
    struct Way {
        const char* name;
        UiPoint (*point)(int index);
    };
    // Buttons stand in rows of three, 190 units apart across and 76 down; the slider spreads nine
    // stops over 420 units. Index 4 is the button at (0, -128) and the slider point (0, -280).
    const Way ways[] = {
        {"button", [](int i) { return UiPoint{-190.0f + 190.0f * static_cast<float>(i % 3), 20.0f - 72 - 76.0f * static_cast<float>(i / 3)}; }},
        {"slider", [](int i) { return UiPoint{-210.0f + 420.0f * static_cast<float>(i) / 8.0f, 20.0f - 300}; }},
    };
    for (const Way& way : ways) {
        for (int i = 0; i < static_cast<int>(languages.size()); ++i) {
            const std::string& lang = languages[static_cast<size_t>(i)];
            // The game starts in English: choose another language first so that English is a change too.
            std::vector<Click> clicks = {{0.8, kSettings}};
            // Index 4 is SPA. Its press and release end at 1.15, before the click on English at
            // 1.4.
            if (i == 0) clicks.push_back({1.1, way.point(4)});
            clicks.push_back({1.4, way.point(i)});
            // The run ends 0.4 s after the last press, and the title is read from that final
            // state. Each pass starts from fresh data, so no language is left over from the pass
            // before.
            Json d = run("mainMenu", 1.8, clicks);
            const Json* title = object(d, "UI/Settings/Title");
            ASSERT_NE(title, nullptr);
            std::string shown = (*title)["components"]["UiLabel"]["text"].get<std::string>();
            std::string logical = textOf(lang, "settings.title");
            // The label holds the joined letter forms rather than the letters stored in the file,
            // so Arabic is checked by being different and by containing such forms, not by
            // equality.
            if (lang == "ARA") {
                EXPECT_NE(shown, logical) << way.name << ": Arabic is shown shaped";
                EXPECT_TRUE(hasArabicPresentationForms(shown)) << way.name << ": " << shown;
            } else {
                EXPECT_EQ(shown, logical) << way.name << " " << lang;
            }
            EXPECT_EQ(errorLines(d), std::vector<std::string>{}) << way.name << " " << lang;
        }
    }
}

}  // namespace
}  // namespace quillo
