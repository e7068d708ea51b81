/*
 * Exercises the keeping of level records in the settings store, where each Level's text lies under
 * its LevelName. A LevelsDataReaderSettings names menu items by position, loads or saves their
 * records, and picks image names from tables by the best values it read. Those tables are static,
 * so filling them through one instance changes what the others see, whereas the prefix belongs to
 * a single instance. The closing tests run without a settings store, and let an
 * ArrangeLevelsDataReader in a scene hand the reader to the menu.
 */
#include <gtest/gtest.h>

#include "progress/arrange_levels_data_reader.h"
#include "progress/levels_data_reader_settings.h"
#include "progress_world.h"

namespace quillo::testing {
namespace {

const std::string kFreshLocked = "P1:1;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0";
const std::string kFreshUnlocked = "P1:0;P2:;P3:;P4:;P5:0;P6:0;P7:0;P8:0;P9:0;P10:0";

// Each name ends in its own index, so table("cup", 5) gives cup0 to cup4 and an expected name
// tells which index was picked.
std::vector<std::string> table(const std::string& stem, int size) {
    std::vector<std::string> out;
    for (int i = 0; i < size; ++i) out.push_back(stem + std::to_string(i));
    return out;
}

class ProgressStoreTest : public ::testing::Test {
protected:
    void SetUp() override { pw.open(); }
    // A store with a prefix and tables: power 0..3, time 0..3, character 0..1, cup and crown 0..4.
    LevelsDataReaderSettings makeStore(const std::string& prefix = "Quillo_") {
        // The character table comes before the prefix and the other four after it. All are string
        // vectors, so two swapped tables would compile and show up only as wrong image names.
        return LevelsDataReaderSettings(pw.world(), table("char", 2), prefix, table("power", 4), table("time", 4),
                                        table("cup", 5), table("crown", 5));
    }
    // Keeps the order in which the store lists its entries; the expectations rely on that being
    // sorted order.
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (auto& e : pw.store.entries()) out.push_back(e.key);
        return out;
    }
    ProgressWorld pw{"progress-store"};
};

TEST_F(ProgressStoreTest, LoadingAMenuNamesItemsByPositionAndPicksTheirImages) {
    auto store = makeStore();
    // The empty Ref takes up position 2, so the item after it becomes Quillo_3 and nobody reads
    // this record. If gaps were left out of the count, it would turn up as power2 and time3 on the
    // wrong item.
    pw.store.setString("Quillo_2", "P1:0;P2:58;P3:41;P4:2;P5:3;P6:4;P7:2;P8:1;P9:1;P10:0");
    std::vector<Ref<SceneObject>> items = pw.items(3);
    items.insert(items.begin() + 1, Ref<SceneObject>());  // a gap left by a short last page
    store.LoadLevelsData(items);

    struct Case {
        size_t index;
        const char* name;
        const char* number;
        const char* power;
        const char* time;
        const char* character;
        std::vector<int> scores;
    };
    const Case cases[] = {
        {0, "Quillo_1", "1", "power0", "time0", "char0", {}},
        {2, "Quillo_3", "3", "power0", "time0", "char0", {}},
        {3, "Quillo_4", "4", "power0", "time0", "char0", {}},
    };
    for (const Case& c : cases) {
        Level& level = ProgressWorld::level(items[c.index]);
        EXPECT_EQ(level.LevelName, c.name);
        EXPECT_EQ(level.KEY, c.name);
        EXPECT_EQ(level.LevelNumber, c.number);
        EXPECT_EQ(level.LevelPowerImageName, c.power) << c.name;
        EXPECT_EQ(level.LevelTimeImageName, c.time) << c.name;
        EXPECT_EQ(level.CharacterImageName, c.character) << c.name;
        EXPECT_EQ(level.CupImageName, "") << "the menu does not pick cups";
        EXPECT_EQ(level.CrownImageName, "");
    }
    // Nothing is stored under the item names but one stored record that sits in the gap.
    EXPECT_EQ(pw.log().count("Data Error"), 3);
    EXPECT_EQ(keys(), std::vector<std::string>{"Quillo_2"});
}

TEST_F(ProgressStoreTest, LoadingOneRecordUsesItsOwnNameAndClampsIndicesOutsideTheTables) {
    struct Case {
        const char* label;
        int bestPower, bestTime, bestScore;
        bool unlocked;
        const char* power;
        const char* time;
        const char* character;
        const char* cup;
        const char* crown;
    };
    // Indices are clamped to the table: bestPower 9 picks power3, bestTime 4 picks time3, and
    // bestScore 7 picks both cup4 and crown4. Negative values pick entry 0. The character depends
    // on the lock alone, char0 for locked and char1 for unlocked.
    const Case cases[] = {
        {"within the tables", 2, 3, 1, true, "power2", "time3", "char1", "cup1", "crown1"},
        {"locked", 0, 0, 0, false, "power0", "time0", "char0", "cup0", "crown0"},
        {"above the last entry", 9, 4, 7, true, "power3", "time3", "char1", "cup4", "crown4"},
        {"negative", -1, -5, -2, false, "power0", "time0", "char0", "cup0", "crown0"},
    };
    // Built only to fill the shared tables; its prefix must not carry over to the second store.
    auto writer = makeStore("ignored_");
    auto store = LevelsDataReaderSettings(pw.world());  // keeps the tables just set
    EXPECT_EQ(store.LevelNamePrefix, "");
    Level& level = pw.addItem();
    // Loading a single record looks up this name as it stands and does not number the item by
    // position.
    level.LevelName = "World2_5";
    for (const Case& c : cases) {
        pw.store.setString("World2_5", "P1:" + std::string(c.unlocked ? "0" : "1") + ";P2:;P3:;P4:;P5:" +
                                           std::to_string(c.bestTime) + ";P6:" + std::to_string(c.bestScore) +
                                           ";P7:" + std::to_string(c.bestPower) + ";P8:0;P9:0;P10:0");
        level.KEY = "stale";
        store.LoadLevelData(level.sceneObject());
        EXPECT_EQ(level.KEY, "World2_5") << c.label;
        EXPECT_EQ(level.LevelName, "World2_5") << c.label;
        EXPECT_EQ(level.LevelPowerImageName, c.power) << c.label;
        EXPECT_EQ(level.LevelTimeImageName, c.time) << c.label;
        EXPECT_EQ(level.CharacterImageName, c.character) << c.label;
        EXPECT_EQ(level.CupImageName, c.cup) << c.label;
        EXPECT_EQ(level.CrownImageName, c.crown) << c.label;
    }
    EXPECT_FALSE(pw.log().contains("Data Error"));

    // Empty tables give empty names rather than failing.
    LevelsDataReaderSettings bare(pw.world(), {}, "", {}, {}, {}, {});
    // These empty tables replace the shared ones. The stored record is still the last one of the
    // loop, with negative bests, so clamping has no entry 0 to fall back on and must yield an
    // empty name.
    bare.LoadLevelData(level.sceneObject());
    EXPECT_EQ(level.LevelPowerImageName, "");
    EXPECT_EQ(level.CharacterImageName, "");
    EXPECT_EQ(level.CrownImageName, "");
}

TEST_F(ProgressStoreTest, SavingWritesTheStoredTextUnderTheLevelName) {
    auto store = makeStore();
    Level& level = pw.addItem();
    level.LevelName = "Quillo_7";
    level.KEY = "elsewhere";
    level.UnLocked = true;
    level.scores = {58};
    level.times = {40.5f};
    level.NumberOfStartedPlays = 1;
    store.SaveLevelData(level.sceneObject());
    // LevelName decides where the record goes, and KEY is brought in line with it; nothing may be
    // written under "elsewhere".
    EXPECT_EQ(level.KEY, "Quillo_7");
    EXPECT_EQ(keys(), std::vector<std::string>{"Quillo_7"});
    EXPECT_EQ(pw.store.getString("Quillo_7"), "P1:0;P2:58;P3:40;P4:;P5:0;P6:0;P7:0;P8:0;P9:1;P10:0");
}

TEST_F(ProgressStoreTest, FirstTimeInitialisationErasesTheProgressAndOpenAllUnlocksWithoutLosingProgress) {
    for (const char* key : {"Sound", "HINTS", "AtlasResolution", "FirstWelcome"}) pw.store.setInt(key, 1);
    // Initialising fills in absent settings, and a stored 0 must not be mistaken for an absent
    // one. The default of -1 in the later getInt tells the two apart.
    pw.store.setInt("Music", 0);
    pw.store.setString("Quillo_41", kFreshUnlocked);
    auto store = makeStore();
    std::vector<Ref<SceneObject>> items = pw.items(40);
    Level& fifth = ProgressWorld::level(items[4]);
    // Initialising clears the store but does not reset these values in the Level, so they end up
    // in the new text of Quillo_5. The lock is set anew: position 1 open, the rest locked.
    fifth.scores = {90};
    fifth.NumberOfFinishedPlays = 1;
    const std::string fifthLocked = "P1:1;P2:90;P3:;P4:;P5:0;P6:0;P7:0;P8:1;P9:0;P10:0";

    store.InitializeDataForFirstTime(items);
    // "FirstWelcome" and the stray record go; the player's switches and hints stay.
    std::vector<std::string> expectedKeys{"AtlasResolution", "HINTS", "Language", "Music", "Sound"};
    for (int n = 1; n <= 40; ++n) expectedKeys.push_back("Quillo_" + std::to_string(n));
    // String order puts Quillo_10 before Quillo_2, so the keys appended by number need sorting
    // before the comparison.
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(keys(), expectedKeys);
    EXPECT_EQ(pw.store.getInt("Music", -1), 0);
    EXPECT_EQ(pw.store.getString("Language"), "ENG") << "an absent switch gets its default";
    for (int n = 1; n <= 40; ++n) {
        std::string text = pw.store.getString("Quillo_" + std::to_string(n));
        EXPECT_EQ(text, n == 1 ? kFreshUnlocked : n == 5 ? fifthLocked : kFreshLocked) << n;
    }
    EXPECT_EQ(ProgressWorld::level(items[39]).LevelName, "Quillo_40");
    EXPECT_EQ(ProgressWorld::level(items[39]).LevelNumber, "") << "numbers are left to loading";

    // OpenAll turns P1 from 1 to 0 and keeps the rest of a record, as the 90 in Quillo_5 shows.
    store.OpenAll(items);
    EXPECT_EQ(keys(), expectedKeys);
    for (int n = 1; n <= 40; ++n) {
        std::string text = pw.store.getString("Quillo_" + std::to_string(n));
        EXPECT_EQ(text, n == 5 ? "P1:0;P2:90;P3:;P4:;P5:0;P6:0;P7:0;P8:1;P9:0;P10:0" : kFreshUnlocked) << n;
    }
    EXPECT_TRUE(ProgressWorld::level(items[20]).UnLocked);
}

TEST_F(ProgressStoreTest, NoItemsGapsAndItemsWithoutARecordDoNoHarm) {
    pw.store.setInt("HINTS", 4);
    auto store = makeStore();
    store.InitializeDataForFirstTime({});
    store.OpenAll({});
    store.LoadLevelsData({});
    EXPECT_EQ(pw.store.getInt("HINTS"), 4) << "initialising no items keeps the player's settings";
    EXPECT_TRUE(pw.log().entries().empty());

    std::vector<Ref<SceneObject>> items = pw.items(2);
    // An object without a Level still uses up position 1, so the two real items become Quillo_2
    // and Quillo_3 and no Quillo_1 is written.
    items.insert(items.begin(), Ref<SceneObject>(&pw.world().createObject("NoRecord")));
    items.push_back(Ref<SceneObject>());
    store.InitializeDataForFirstTime(items);
    EXPECT_EQ(keys(), (std::vector<std::string>{"AtlasResolution", "HINTS", "Language", "Music", "Quillo_2", "Quillo_3",
                                                "Sound"}));
    EXPECT_EQ(pw.store.getString("Quillo_2"), kFreshLocked) << "position 2 is locked even when position 1 is bad";
    EXPECT_EQ(pw.log().count("No Level record on 'NoRecord'"), 1);
    store.OpenAll(items);
    store.LoadLevelsData(items);
    EXPECT_EQ(pw.store.getString("Quillo_3"), kFreshUnlocked);
    // One entry each from initialising, opening and loading, as the log is not cleared in between.
    EXPECT_EQ(pw.log().count("No Level record on 'NoRecord'"), 3);
}

TEST(ProgressStoreWithoutSettingsTest, ReportsAndLeavesRecordsAlone) {
    ProgressWorld pw("progress-nostore");
    pw.open(/*withStore=*/false);
    LevelsDataReaderSettings store(pw.world());
    Level& level = pw.addItem();
    level.LevelName = "Quillo_1";
    level.UnLocked = true;
    level.scores = {5};
    store.LoadLevelData(level.sceneObject());
    store.SaveLevelData(level.sceneObject());
    store.InitializeDataForFirstTime({Ref<SceneObject>(&level.sceneObject())});
    // Without a store the record is left untouched. That differs from an empty stored text, which
    // resets everything but the lock.
    EXPECT_EQ(level.scores, std::vector<int>{5});
    EXPECT_TRUE(level.UnLocked);
    EXPECT_EQ(pw.log().count("No settings store: level records cannot be read"), 1);
    // One comes from SaveLevelData and one from initialising, which also saves.
    EXPECT_EQ(pw.log().count("No settings store: level records cannot be saved"), 2);
}

TEST(ArrangeLevelsDataReaderTest, HandsAStoreWithItsTablesToTheMenuBeforeTheMenuStarts) {
    struct Case {
        const char* label;
        const char* menuObject;  // the scene's menu object with its components
        bool handed;
        const char* logLine;
    };
    const Case cases[] = {
        {"menu takes a reader",
         R"({"name": "Menu", "components": [{"type": "Level"}, {"type": "ReaderTaker"}]})", true, nullptr},
        {"menu without a taker", R"({"name": "Menu", "components": [{"type": "Level"}]})", false,
         "ArrangeLevelsDataReader on 'Setup': 'Menu' has no menu that takes a data reader"},
    };
    for (const Case& c : cases) {
        ProgressWorld pw("arrange");
        // Menu is listed ahead of Setup, so the handover cannot rely on Setup coming first in the
        // scene. This scene replaces the empty one from ProgressWorld and has to be in place
        // before open.
        pw.files.scene("Menu", std::string(R"({"objects": [)") + c.menuObject + R"(,
            {"name": "Setup", "components": [{"type": "ArrangeLevelsDataReader", "MenuCreator": "Menu",
              "LevelNamePrefix": "Quillo_", "PowerSpritesName": ["p0", "p1"], "TimeSpritesname": ["t0"],
              "CharSpritesName": ["locked", "open"], "CupSpritesName": ["c0"], "CrownSpritesName": ["k0", "k1"]}]}
        ]})");
        // The static tables outlive each world, so a known old value is planted to show that the
        // component overwrites it.
        LevelsDataReaderSettings::PowerSpritesNames = {"old"};
        pw.open();
        ASSERT_TRUE(pw.world().loadSceneNow("Menu")) << c.label;
        pw.w.run(1);
        // The tables are filled even when no menu accepts the reader.
        EXPECT_EQ(LevelsDataReaderSettings::PowerSpritesNames, (std::vector<std::string>{"p0", "p1"})) << c.label;
        EXPECT_EQ(LevelsDataReaderSettings::TimeSpritesnames, std::vector<std::string>{"t0"});
        EXPECT_EQ(LevelsDataReaderSettings::CharSpriteNames, (std::vector<std::string>{"locked", "open"}));
        EXPECT_EQ(LevelsDataReaderSettings::CupSpritesName, std::vector<std::string>{"c0"});
        EXPECT_EQ(LevelsDataReaderSettings::CrownSpritesName, (std::vector<std::string>{"k0", "k1"}));
        if (c.logLine) {
            EXPECT_TRUE(pw.log().contains(c.logLine)) << c.label;
        } else {
            // The message is built only on failure, so front() is not called on an empty log.
            EXPECT_TRUE(pw.log().entries().empty()) << pw.log().entries().front().text;
        }
        auto* taker = pw.world().find("Menu")->getComponent<ReaderTaker>();
        if (!c.handed) {
            EXPECT_EQ(taker, nullptr);
            continue;
        }
        ASSERT_NE(taker, nullptr);
        EXPECT_TRUE(taker->hadReaderAtStart) << "the menu's start hook sees the store";
        auto* store = dynamic_cast<LevelsDataReaderSettings*>(taker->reader.get());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->LevelNamePrefix, "Quillo_");
        // The handed store reaches the settings store of its world.
        pw.store.setString("Quillo_1", "P1:0;P2:;P3:;P4:;P5:0;P6:0;P7:1;P8:0;P9:0;P10:0");
        // The menu object stands at position 1 and so reads Quillo_1. P7:1 selects p1, and P1:0
        // means unlocked, which selects "open", the second character entry.
        store->LoadLevelsData({Ref<SceneObject>(pw.world().find("Menu"))});
        Level& level = *pw.world().find("Menu")->getComponent<Level>();
        EXPECT_EQ(level.LevelPowerImageName, "p1");
        EXPECT_EQ(level.CharacterImageName, "open");
    }
}

}  // namespace
}  // namespace quillo::testing
