/*
 * Checks how the content and assets folders are chosen, using throwaway folder trees and a map
 * that stands in for the environment. The fixture prepares two candidate places without creating
 * them, and each test fills in the halves it needs before calling locate(). The later tests need
 * no fixture: they check which candidates follow from the path of the running program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "platform/app/game_data.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// Two places a game could be read from, each made complete or not per test.
class GameDataTest : public ::testing::Test {
protected:
    // Process id and test name keep tests running at once apart, and the first removal clears what
    // an aborted run may have left. Both places start out missing, so a test that creates nothing
    // sees two incomplete ones.
    void SetUp() override {
        root = fs::temp_directory_path() / ("quillo-gamedata-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        first = {root / "src" / "content", root / "build" / "assets"};
        second = installedGameData(root / "prefix" / "share" / "quillo");
    }
    void TearDown() override { fs::remove_all(root); }

    // A content folder counts as complete through its build.json; an empty scene list is enough
    // for the search.
    static void makeContent(const fs::path& content) {
        fs::create_directories(content);
        std::ofstream(content / "build.json") << R"({"scenes": []})";
    }
    // An empty folder is enough to count as assets.
    static void makeAssets(const fs::path& assets) { fs::create_directories(assets); }

    // Variables are looked up in `env`, so a test sets them without touching the process
    // environment. A name not in the map reads as unset, which differs from one present with an
    // empty value.
    GameDataSearch locate(const std::optional<std::string>& contentOption = std::nullopt) {
        auto environment = [this](const std::string& name) -> std::optional<std::string> {
            auto it = env.find(name);
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        return locateGameData(contentOption, environment, {first, second});
    }

    fs::path root;
    GameDataFolders first, second;
    std::map<std::string, std::string> env;
};

TEST_F(GameDataTest, FirstCompletePlaceWinsAndItsBuiltScenesArePreferred) {
    struct Case {
        const char* label;
        bool firstContent, firstAssets, secondContent, secondAssets;
        int winner;  // 0 none, 1 first, 2 second
    };
    // In the last row the first place has only content and the second only assets: halves from
    // different places must not be joined into one game.
    const Case cases[] = {
        {"both complete", true, true, true, true, 1},
        {"first has no assets", true, false, true, true, 2},
        {"first has no build list", false, true, true, true, 2},
        {"only the first", true, true, false, false, 1},
        {"nothing complete", true, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Folders left by the previous row would otherwise complete a place this row wants
        // incomplete.
        fs::remove_all(root);
        if (c.firstContent) makeContent(first.content);
        if (c.firstAssets) makeAssets(first.assets);
        if (c.secondContent) makeContent(second.content);
        if (c.secondAssets) makeAssets(second.assets);
        GameDataSearch search = locate();
        if (c.winner == 0) {
            EXPECT_FALSE(search.found);
            continue;
        }
        const GameDataFolders& expected = c.winner == 1 ? first : second;
        ASSERT_TRUE(search.found);
        EXPECT_EQ(search.found->content, expected.content);
        EXPECT_EQ(search.found->assets, expected.assets);
        // No scenes folder was created, so the path is expected whether or not it exists.
        EXPECT_EQ(search.builtScenes, expected.assets / "scenes");
    }
}

TEST_F(GameDataTest, ContentOverrideTakesAssetsFromTheFirstPlaceThatHasThem) {
    makeAssets(second.assets);
    makeContent(second.content);
    // Only a path: the fixture folder is never created, and the search must still accept it.
    const std::string fixture = (root / "fixture").string();

    // The same override comes once by option and once by variable. Only the second place has
    // assets, so the search has to pass over the first to find them.
    for (bool byOption : {true, false}) {
        SCOPED_TRACE(byOption ? "--content" : "QUILLO_CONTENT_DIR");
        env.clear();
        if (!byOption) env["QUILLO_CONTENT_DIR"] = fixture;
        GameDataSearch search = locate(byOption ? std::optional<std::string>(fixture) : std::nullopt);
        ASSERT_TRUE(search.found);
        // Not checked here: a missing build list there is a content fault reported on reading.
        EXPECT_EQ(search.found->content, fixture);
        EXPECT_EQ(search.found->assets, second.assets);
        EXPECT_TRUE(search.builtScenes.empty()) << "a fixture must not pick up the game's built scenes";
    }

    // The option beats the environment; naming the game's own content keeps its built scenes.
    env["QUILLO_CONTENT_DIR"] = fixture;
    // The variable still names the fixture here, so finding the second place's content shows that
    // the option won.
    GameDataSearch own = locate(second.content.string());
    ASSERT_TRUE(own.found);
    EXPECT_EQ(own.found->content, second.content);
    EXPECT_EQ(own.builtScenes, second.assets / "scenes");
}

TEST_F(GameDataTest, AssetsOverrideReplacesTheAssetsOfEveryPlace) {
    // The first place has content but no assets of its own, so only the override can complete it.
    makeContent(first.content);
    makeAssets(root / "own-assets");
    env["QUILLO_ASSETS_DIR"] = (root / "own-assets").string();
    GameDataSearch search = locate();
    ASSERT_TRUE(search.found);
    EXPECT_EQ(search.found->content, first.content);
    EXPECT_EQ(search.found->assets, root / "own-assets");

    // Both folders named: no place is looked at at all.
    env["QUILLO_CONTENT_DIR"] = (root / "elsewhere").string();
    // Neither of these two folders exists, yet both must come back exactly as named.
    env["QUILLO_ASSETS_DIR"] = (root / "nowhere").string();
    search = locate();
    ASSERT_TRUE(search.found);
    EXPECT_EQ(search.found->content, root / "elsewhere");
    EXPECT_EQ(search.found->assets, root / "nowhere");
}

TEST_F(GameDataTest, FailureNamesEveryPlaceLookedIn) {
    env["QUILLO_CONTENT_DIR"] = "";  // empty counts as unset
    GameDataSearch search = locate();
    ASSERT_FALSE(search.found);
    // Stops the test unless both places were recorded, before the message is searched for their
    // paths.
    ASSERT_EQ(search.lookedIn.size(), 2u);
    std::string text = search.failure();
    for (const GameDataFolders& place : {first, second}) {
        EXPECT_NE(text.find(place.content.string()), std::string::npos) << text;
        EXPECT_NE(text.find(place.assets.string()), std::string::npos) << text;
    }
    // The message must also tell the player which option would name a folder.
    EXPECT_NE(text.find("--content"), std::string::npos) << text;
}

TEST(GameDataCandidates, BuildTreeServesOnlyItsOwnProgramsAndInstallsLookBesideTheExecutable) {
    const fs::path built = fs::path(QUILLO_BUILD_DIR) / "quillo";
    auto fromBuild = gameDataCandidates(built);
    // A program inside the build tree gets two candidates, and the source content paired with the
    // build's assets must come first.
    ASSERT_EQ(fromBuild.size(), 2u);
    EXPECT_EQ(fromBuild[0].content, fs::path(QUILLO_SOURCE_CONTENT));
    EXPECT_EQ(fromBuild[0].assets, fs::path(QUILLO_BUILD_ASSETS));

    auto installed = gameDataCandidates("/opt/games/bin/quillo");
    ASSERT_EQ(installed.size(), 1u);
    // From /opt/games/bin/quillo the search goes up out of bin and down into share/quillo, so an
    // install can sit under any prefix.
    EXPECT_EQ(installed[0].content, fs::path("/opt/games/share/quillo/content"));
    EXPECT_EQ(installed[0].assets, fs::path("/opt/games/share/quillo/assets"));

    // A folder whose name merely starts like the build tree's is not inside it.
    auto sibling = gameDataCandidates(fs::path(std::string(QUILLO_BUILD_DIR) + "-other") / "bin" / "quillo");
    // With a build tree at /b, the program here is /b-other/bin/quillo. Comparing plain text
    // prefixes would take it for a build program and give 2 candidates instead of 1.
    EXPECT_EQ(sibling.size(), 1u);

    // Where the system cannot say which program runs, only the build tree is left.
    auto unknown = gameDataCandidates({});
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].assets, fs::path(QUILLO_BUILD_ASSETS));
}

// Uses the real path of this test program, so it holds only when the test runs from inside the
// build tree.
TEST(GameDataCandidates, TheRunningTestIsFoundInItsBuildTree) {
    fs::path self = runningExecutable();
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(gameDataCandidates(self).front().assets, fs::path(QUILLO_BUILD_ASSETS));
}

}  // namespace
}  // namespace quillo
