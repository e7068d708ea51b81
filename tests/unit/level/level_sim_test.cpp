/*
 * Runs whole scenes through SimHarness and checks the JSON dump that comes back: final scene,
 * objects, events, log and settings. Each test passes command-line style arguments to sim(), which
 * points the harness at the level fixtures before the run. A test has no hold on the world while
 * it runs, so scripted input goes in up front and the order of things is read back from the event
 * list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../app/sim_harness.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

class LevelSimTest : public ::testing::Test {
protected:
    // "@name" stands for a file of the level fixtures.
    Json sim(std::vector<std::string> args) {
        std::string fixtures = std::string(QUILLO_TEST_FIXTURES) + "/level";
        for (std::string& a : args)
            if (a.rfind("@", 0) == 0) a = fixtures + "/" + a.substr(1);
        harness.useContent(fixtures);
        return harness.run(args);
    }
    // Matches the full path, so a child such as HintFinished needs its parent in the text. The
    // pointers lead into dump, which has to outlive them.
    static std::vector<const Json*> objectsNamed(const Json& dump, const std::string& path) {
        std::vector<const Json*> out;
        for (auto& o : dump["objects"])
            if (o["path"] == path) out.push_back(&o);
        return out;
    }
    static bool logged(const Json& d, const std::string& text) { return dump::logged(d, text); }
    SimHarness harness{"level-sim"};
};

TEST_F(LevelSimTest, MusicAndTheSoundManagerCarryOverFromTheMenuIntoALevel) {
    Json d = sim({"--scene", "QuilloLevels", "--seconds", "2.5", "--script", "@menu-to-level.json"});
    EXPECT_EQ(d["scene"]["name"], "Level1");
    std::vector<std::string> scenes;
    int menuPlays = 0, levelPlaysAfterLoad = 0;
    bool inLevel = false;
    // Events are read in order: a scene event sets inLevel, so a play counts for the menu or the
    // level by the last scene event before it.
    for (auto& e : d["events"]) {
        if (e["kind"] == "scene") {
            scenes.push_back(e["detail"]["name"]);
            inLevel = e["detail"]["name"] == "Level1";
        }
        // The default lets a play without a source be skipped like one from another source.
        if (e["kind"] != "audio-play" || e["detail"].value("source", "") != "Sound") continue;
        std::string clip = e["detail"]["clip"];
        if (!inLevel && clip == "menu") ++menuPlays;
        if (inLevel && (clip == "level1" || clip == "level2")) ++levelPlaysAfterLoad;
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"QuilloLevels", "Level1"}));
    EXPECT_EQ(menuPlays, 1);
    EXPECT_EQ(levelPlaysAfterLoad, 1);  // the level-music event picks a level track at once
    // One manager: the menu's own, carried over; the level's duplicate removed itself.
    ASSERT_EQ(objectsNamed(d, "Sound").size(), 1u);
    EXPECT_TRUE(objectsNamed(d, "Sound")[0]->at("components").contains("SoundManager"));
    EXPECT_EQ(objectsNamed(d, "Music").size(), 1u);
    EXPECT_EQ(d["settings"]["Music"], 1);
    EXPECT_EQ(d["settings"]["Sound"], 1);
    // The vector is a temporary, but its pointers lead into d, so this reference stays valid as
    // long as d does.
    const Json& level = objectsNamed(d, "Level")[0]->at("components");
    EXPECT_EQ(level["LevelManager"]["State"], "Running");
    EXPECT_EQ(level["Level"]["NumberOfStartedPlays"], 1);
}

TEST_F(LevelSimTest, PauseThenSkipShowsInFieldsLogAndSettings) {
    Json d = sim({"--scene", "Level1", "--seconds", "3", "--script", "@pause-and-skip.json"});
    EXPECT_EQ(d["scene"]["name"], "Level2");
    EXPECT_TRUE(logged(d, "Data Error"));
    std::string level2 = d["settings"]["Level_2"];
    // rfind from position 0 is a prefix test: only the first field of Level_2 is pinned, while
    // Level_1 below must match as a whole.
    EXPECT_EQ(level2.rfind("P1:0;", 0), 0u) << level2;
    std::string level1 = d["settings"]["Level_1"];
    EXPECT_EQ(level1, "P1:1;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:1;P10:0");  // skipped: no finish
    const Json& level = objectsNamed(d, "Level")[0]->at("components");
    EXPECT_EQ(level["LevelManager"]["State"], "Running");  // Level2's, after its shutter
}

TEST_F(LevelSimTest, AHintRunDumpsTheFinishedHintWithNothingStored) {
    Json d = sim({"--scene", "Level1", "--seconds", "4", "--hint"});
    EXPECT_TRUE(logged(d, "Destroying current hint mode"));
    const Json& level = objectsNamed(d, "Level")[0]->at("components")["LevelManager"];
    EXPECT_EQ(level["mode"], "Hint");
    EXPECT_EQ(level["State"], "Finished");
    EXPECT_EQ(level["CollectedToys"], 1);
    EXPECT_EQ(level["powerup"], 1);
    EXPECT_EQ(objectsNamed(d, "UI/HintFinished")[0]->at("active"), true);
    // An inactive object is still in the dump, with active false; Toy below has to be absent from
    // it altogether.
    EXPECT_EQ(objectsNamed(d, "Gate")[0]->at("active"), false);
    EXPECT_TRUE(objectsNamed(d, "Toy").empty());
    EXPECT_FALSE(d["settings"].contains("Level_1"));
    EXPECT_FALSE(d["settings"].contains("Level_2"));
}

}  // namespace
}  // namespace quillo
