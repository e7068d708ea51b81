// Checks the game's own art as built: every source became a sprite, at both scales, and the
// sprites the progress tables and the rope name are there.
#include "test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace quillo::art {
namespace {

// Both roots come from macros that the build has to define. Sources lie one folder per atlas;
// built sheets lie flat, with the double-size ones in a subfolder HD.
const std::filesystem::path kContent = ART_CONTENT_DIR;
const std::filesystem::path kBuilt = ART_BUILT_ATLASES;

// For atlas "ui" this reads ui.json, or HD/ui_HD.json when hd is set. A sheet that cannot be
// opened reads as empty text, on which parse throws, so a missing sheet fails the test instead of
// passing for an empty one.
nlohmann::json loadSheet(const std::string& atlas, bool hd) {
    const auto file = hd ? kBuilt / "HD" / (atlas + "_HD.json") : kBuilt / (atlas + ".json");
    return nlohmann::json::parse(test::readBytes(file));
}

std::vector<std::string> atlasFolders() {
    std::vector<std::string> atlases;
    for (const auto& entry : std::filesystem::directory_iterator(kContent))
        if (entry.is_directory()) atlases.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order; sorting makes failures appear in the same order on
    // each machine.
    std::sort(atlases.begin(), atlases.end());
    return atlases;
}

TEST(GameArt, EverySvgIsInItsBuiltAtlasAtTwiceTheSizeInHd) {
    const std::vector<std::string> atlases = atlasFolders();
    // An empty content folder would otherwise let the loop below pass without a single check.
    ASSERT_FALSE(atlases.empty());
    for (const std::string& atlas : atlases) {
        SCOPED_TRACE(atlas);
        const nlohmann::json sd = loadSheet(atlas, false);
        const nlohmann::json hd = loadSheet(atlas, true);
        EXPECT_EQ(hd["atlas"], atlas + "_HD");
        std::size_t svgCount = 0;
        for (const auto& entry : std::filesystem::directory_iterator(kContent / atlas)) {
            if (entry.path().extension() != ".svg") continue;
            ++svgCount;
            const std::string name = entry.path().stem().string();
            // These two must stop the test at once: both sheets are const, and indexing a const
            // json object with an absent key is undefined.
            ASSERT_TRUE(sd["sprites"].contains(name)) << name;
            ASSERT_TRUE(hd["sprites"].contains(name)) << name;
            EXPECT_EQ(hd["sprites"][name]["w"].get<int>(), 2 * sd["sprites"][name]["w"].get<int>()) << name;
            EXPECT_EQ(hd["sprites"][name]["h"].get<int>(), 2 * sd["sprites"][name]["h"].get<int>()) << name;
        }
        // The loop has already found each SVG in the sheet by name, so equal counts also rule out
        // extra sprites, such as one whose source was deleted.
        EXPECT_EQ(sd["sprites"].size(), svgCount);
        EXPECT_TRUE(std::filesystem::exists(kBuilt / sd["image"].get<std::string>()));
        EXPECT_TRUE(std::filesystem::exists(kBuilt / "HD" / hd["image"].get<std::string>()));
    }
}

TEST(GameArt, SpritesThatScenesNameExist) {
    struct Needed {
        const char* atlas;
        std::vector<std::string> names;
    };
    const Needed table[] = {
        {"ui", {"power_0", "power_1", "power_2", "power_3"}},
        {"ui", {"time_0", "time_1", "time_2", "time_3"}},
        {"ui", {"char_locked", "char_unlocked"}},
        {"ui", {"cup_0", "cup_1", "cup_2", "cup_3", "cup_4"}},
        {"ui", {"crown_0", "crown_1", "crown_2", "crown_3", "crown_4"}},
        {"ui", {"dot_on", "dot_off", "timer_frame", "timer_fill", "logo", "hand_pointer", "swipe_arrow"}},
        {"shutter", {"shutter_top", "shutter_bottom"}},
        {"game", {"chain_link", "chain_link_start", "chain_link_end", "chain_link_selected"}},
    };
    // Only the standard sheets are read here, and once per row, so an atlas may fill several rows
    // to keep its families of names apart.
    for (const Needed& needed : table) {
        const nlohmann::json sheet = loadSheet(needed.atlas, false);
        for (const std::string& name : needed.names) EXPECT_TRUE(sheet["sprites"].contains(name)) << needed.atlas << "/" << name;
    }
}

}  // namespace
}  // namespace quillo::art
