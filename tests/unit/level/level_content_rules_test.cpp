/*
 * Checks the level content rules by opening small JSON scenes in a test world and reading the
 * faults that come back. One valid level serves as the base, and each faulty scene is that text
 * with a single edit, so exactly one fault is expected from it. A fault is identified by file,
 * object path, field and message. The project file has to be written before the scene is opened,
 * because the rules also compare the scene with its level name prefix.
 */
#include <gtest/gtest.h>

#include "core/content_rules.h"
#include "level/level_content_rules.h"
#include "level_test_world.h"

namespace quillo::testing {
namespace {

// The edits below search for exact pieces of this text, including a line break and its
// indentation, so a change of layout here must be made in them too.
const char* kGoodLevel = R"([
  {"name": "Level", "components": [
    {"type": "LevelManager", "ToysCount": 2, "LevelTime": 60, "Handle": "Shutter", "LevelTimer": "Timer"},
    {"type": "Level", "LevelName": "Level_4", "LevelNumber": "4"}]},
  {"name": "Marker", "components": [{"type": "HintModeController"}]},
  {"name": "Shutter", "components": [{"type": "HandleController"}]},
  {"name": "Timer", "components": [{"type": "Timer"}]}
])";

// Builds a new rule set per call, so nothing a rule remembers passes from one check to the next.
std::vector<ContentFault> check(LevelTestWorld& t) {
    ContentRules rules;
    addLevelContentRules(rules);
    std::vector<ContentFault> faults;
    rules.check(t.world(), faults);
    return faults;
}

// Changes the first match in a copy and leaves the caller's text alone. The piece must be present:
// otherwise find gives npos and replace throws std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(LevelContentRules, EachFaultNamesTheSceneFileObjectAndField) {
    struct Case {
        std::string scene;
        const char* object;
        const char* field;
        const char* message;  // nullptr: no fault
    };
    std::string good = kGoodLevel;
    // The expected name is the project prefix followed by the level number, "Level_" and "4"
    // giving "Level_4". A number that is not decimal yields the number fault alone, without a
    // second one about the name.
    const Case cases[] = {
        {good, "", "", nullptr},
        {replaced(good, "\"ToysCount\": 2", "\"ToysCount\": 0"), "Level", "LevelManager.ToysCount", "at least 1"},
        {replaced(good, "\"LevelTime\": 60", "\"LevelTime\": 0"), "Level", "LevelManager.LevelTime", "above 0"},
        {replaced(good, "\"LevelNumber\": \"4\"", "\"LevelNumber\": \"four\""), "Level", "Level.LevelNumber",
         "'four' is not a decimal integer"},
        {replaced(good, "\"LevelName\": \"Level_4\"", "\"LevelName\": \"Quillo_4\""), "Level", "Level.LevelName",
         "should be 'Level_4'"},
        {replaced(good, ", \"Handle\": \"Shutter\"", ""), "Level", "LevelManager.Handle", "not set"},
        {replaced(good, ", \"LevelTimer\": \"Timer\"", ""), "Level", "LevelManager.LevelTimer", "not set"},
        {replaced(good, R"({"type": "HintModeController"})", R"({"type": "Tally"})"), "Level", "HintModeController",
         "no hint mode marker"},
        {replaced(good, R"(,
    {"type": "Level", "LevelName": "Level_4", "LevelNumber": "4"})", ""), "Level", "Level", "no Level record"},
        {replaced(good, R"({"type": "Timer"})", R"({"type": "Timer"}, {"type": "LevelManager"})"), "Timer",
         "LevelManager", "a second level controller"},
    };
    for (const Case& c : cases) {
        LevelTestWorld t("rules");
        // Without this prefix the scenes would report a missing levelNamePrefix as well, and the
        // valid level would no longer be free of faults.
        t.files.write("project.json", R"({"layers": ["Default"], "levelNamePrefix": "Level_"})");
        t.open(c.scene);
        auto faults = check(t);
        if (!c.message) {
            EXPECT_TRUE(faults.empty()) << faults[0].text();
            continue;
        }
        // Exactly one fault is required, which also shows that an edit does not set off a second
        // rule.
        ASSERT_EQ(faults.size(), 1u) << c.message << (faults.empty() ? "" : ": " + faults[0].text());
        // File and message are matched by a part of their text, object and field in full.
        EXPECT_NE(faults[0].file.find("Main.json"), std::string::npos);
        EXPECT_EQ(faults[0].objectPath, c.object);
        EXPECT_EQ(faults[0].field, c.field);
        EXPECT_NE(faults[0].message.find(c.message), std::string::npos) << faults[0].text();
    }
}

TEST(LevelContentRules, TheProjectPrefixMustExistAndMatchTheLevelMenu) {
    LevelTestWorld t("rules-prefix");
    t.open(kGoodLevel);  // project.json without a prefix
    // One rule set is kept for both checks, since check() would start afresh and report the
    // missing prefix twice.
    ContentRules rules;
    addLevelContentRules(rules);
    std::vector<ContentFault> faults;
    rules.check(t.world(), faults);
    rules.check(t.world(), faults);  // a second level scene does not repeat it
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].field, "levelNamePrefix");

    LevelTestWorld menu("rules-menu");
    menu.files.write("project.json", R"({"layers": ["Default"], "levelNamePrefix": "Level_"})");
    // The scene holds no level controller, and still the differing prefix is its only fault:
    // "Quillo_" here against "Level_" in the project.
    menu.open(R"([{"name": "Setup", "components": [{"type": "ArrangeLevelsDataReader", "LevelNamePrefix": "Quillo_"}]}])");
    auto menuFaults = check(menu);
    ASSERT_EQ(menuFaults.size(), 1u);
    EXPECT_EQ(menuFaults[0].objectPath, "Setup");
    EXPECT_EQ(menuFaults[0].field, "ArrangeLevelsDataReader.LevelNamePrefix");
}

}  // namespace
}  // namespace quillo::testing
