/*
 * Checks the content rules for the menus by writing small content folders, loading a scene from
 * them and running the rules on the live world. A table of cases starts from the same content,
 * changes a few fields and compares the faults reported, each reduced to file, object and field.
 * Two further tests cover a button that erases progress and the form of the level name prefix.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/content_rules.h"
#include "menu_world.h"
#include "progress/level_menu_rules.h"
#include "progress/scroll_menu_creator.h"

namespace quillo::testing {
namespace {

// A level selection with two one-by-two pages for four level scenes.
struct RuleContent {
    std::string project = R"({"layers": ["Default"], "levelNamePrefix": "Quillo_"})";
    // One row of two makes pages of two, so four levels fill exactly two pages.
    std::string menuFields = R"("PageRows": 1, "PageColumns": 2, "numberofLevels": 4)";
    // Has to equal the prefix in the project above, or the Setup object is reported.
    std::string setupPrefix = "Quillo_";
    // The name the second level scene gives itself, which the rules compare with its number and
    // the prefix.
    std::string level2Name = "Quillo_2";
    // Whether the menu is created in the loaded world before the rules run; without it the
    // creator's Items are reported.
    bool bake = true;
};

// Writes the content to a temporary folder, loads one scene and returns what the rules find. Only
// the loaded scene and the project settings are judged, so a fault in L2 shows when L2 is the
// scene asked for.
std::vector<ContentFault> check(const RuleContent& rc, const std::string& scene) {
    TestContent files("menus-rules");
    files.buildList(R"(["QuilloLevels", "L1", "L2", "L3", "L4"])");
    files.write("project.json", rc.project);
    files.templ("Item", R"({"name": "Item", "components": [{"type": "Level"}, {"type": "UiButton"}]})");
    files.templ("View", R"({"name": "View", "children": [{"name": "Pages", "components": [
        {"type": "UiPanel", "clipping": true}, {"type": "UiScrollView"}]}]})");
    // Three steps are set beside two dots. The baked cases expect faults on both fields at
    // UI/Dots, the unbaked ones do not, since that object appears in the scene only once the menu
    // is created.
    files.templ("Dots", R"({"name": "Dots", "components": [{"type": "DottedScrollBar", "numberOfSteps": 3,
        "Dots": ["A", "B"]}], "children": [
        {"name": "A", "components": [{"type": "DottedcrollBarDot"}]},
        {"name": "B", "components": [{"type": "DottedcrollBarDot"}]}]})");
    files.scene("QuilloLevels", R"({"objects": [
        {"name": "UI", "components": [{"type": "UiRoot"}]},
        {"name": "Menu", "components": [{"type": "ScrollMenuCreator", "itemTemplate": "Item", "UIRoot": "UI",
          "ScrollViewTemplate": "View", "PageIndicator": "Dots", )" + rc.menuFields + R"(}]},
        {"name": "Setup", "components": [{"type": "ArrangeLevelsDataReader", "MenuCreator": "Menu",
          "LevelNamePrefix": ")" + rc.setupPrefix + R"("}]}]})");
    for (int n = 1; n <= 4; ++n) {
        std::string name = n == 2 ? rc.level2Name : "Quillo_" + std::to_string(n);
        files.scene("L" + std::to_string(n), R"({"objects": [{"name": "Level", "components": [
            {"type": "Level", "LevelName": ")" + name + R"(", "LevelNumber": ")" + std::to_string(n) + R"("}]}]})");
    }
    MenuWorld mw(files.dir());
    mw.load(scene);
    // Level scenes have no Menu object, so get() would fail there. The pages are made in memory,
    // after loading, and their faults still name QuilloLevels.json.
    if (rc.bake && scene == "QuilloLevels") mw.get<ScrollMenuCreator>("Menu").CreateMenu();
    ContentRules rules;
    addMenuContentRules(rules);
    std::vector<ContentFault> faults;
    rules.check(*mw.world, faults);
    return faults;
}

TEST(MenuContentRulesTest, EachFaultNamesFileObjectAndField) {
    struct Case {
        const char* name;
        // Changes a fresh default RuleContent, so the cases do not affect each other.
        std::function<void(RuleContent&)> spoil;
        std::string scene;
        std::vector<std::string> expected;  // "file ending|object|field" per fault
    };
    const std::string menu = "QuilloLevels.json|Menu|";
    // With pages of three, four levels leave one over, which is reported at numberofLevels and
    // again at Items. Two bad values can thus have one cause, and each case lists every fault it
    // brings.
    const Case cases[] = {
        {"good content, menu", [](RuleContent&) {}, "QuilloLevels", {"QuilloLevels.json|UI/Dots|DottedScrollBar.Dots",
                                                                    "QuilloLevels.json|UI/Dots|DottedScrollBar.numberOfSteps"}},
        {"good content, level", [](RuleContent&) {}, "L2", {}},
        {"not whole pages", [](RuleContent& r) { r.menuFields = R"("PageRows": 1, "PageColumns": 3, "numberofLevels": 4)"; },
         "QuilloLevels",
         {menu + "ScrollMenuCreator.numberofLevels", "QuilloLevels.json|UI/Dots|DottedScrollBar.Dots",
          "QuilloLevels.json|UI/Dots|DottedScrollBar.numberOfSteps", menu + "ScrollMenuCreator.Items"}},
        {"not baked", [](RuleContent& r) { r.bake = false; }, "QuilloLevels", {menu + "ScrollMenuCreator.Items"}},
        {"other prefix", [](RuleContent& r) { r.setupPrefix = "Level_"; r.bake = false; }, "QuilloLevels",
         {menu + "ScrollMenuCreator.Items", "QuilloLevels.json|Setup|ArrangeLevelsDataReader.LevelNamePrefix"}},
        {"level named apart", [](RuleContent& r) { r.level2Name = "Quillo_3"; }, "L2", {"L2.json|Level|Level.LevelName"}},
        {"prefix without a usable _",
         [](RuleContent& r) {
             // Project and Setup get the same prefix, so they agree and only its form is reported.
             // That fault belongs to no object, hence the empty middle part.
             r.project = R"({"layers": ["Default"], "levelNamePrefix": "Quillo_Level_"})";
             r.setupPrefix = "Quillo_Level_";
             r.bake = false;
         },
         "QuilloLevels", {menu + "ScrollMenuCreator.Items", "project.json||levelNamePrefix"}},
    };
    for (const Case& c : cases) {
        RuleContent rc;
        c.spoil(rc);
        std::vector<ContentFault> faults = check(rc, c.scene);
        std::vector<std::string> got;
        for (const ContentFault& f : faults) {
            // The folder is temporary, so only the file name can be compared.
            std::string file = std::filesystem::path(f.file).filename().string();
            got.push_back(file + "|" + f.objectPath + "|" + f.field);
        }
        // Sorting both sides makes the order in which the rules run irrelevant, while a fault
        // missing, extra or reported twice still fails.
        std::sort(got.begin(), got.end());
        std::vector<std::string> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected) << c.name;
    }
}

// The button calls ResetData directly and is visible from the start, with no question in between.
TEST(MenuContentRulesTest, AnEraseButtonShownAtStartIsAFault) {
    TestContent files("menus-erase");
    files.buildList(R"(["mainMenu"])");
    files.scene("mainMenu", R"({"objects": [
        {"name": "Menu", "components": [{"type": "MainMenu"}]},
        {"name": "UI", "components": [{"type": "UiRoot"}], "children": [
          {"name": "Erase", "components": [{"type": "UiButton",
            "onClick": [{"target": {"path": "Menu", "type": "MainMenu"}, "operation": "ResetData"}]}]}]}]})");
    MenuWorld mw(files.dir());
    mw.load("mainMenu");
    ContentRules rules;
    addMenuContentRules(rules);
    std::vector<ContentFault> faults;
    rules.check(*mw.world, faults);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].objectPath, "UI/Erase");
    EXPECT_EQ(faults[0].field, "UiButton.onClick");
    EXPECT_NE(faults[0].file.find("mainMenu.json"), std::string::npos);
}

// A prefix is usable when it is empty or when its only underscore is its last character: Quillo
// has none, Quillo_Level_ has two and A_b has it in the middle.
TEST(MenuContentRulesTest, UsableLevelNamePrefixes) {
    const std::pair<const char*, bool> cases[] = {
        {"Quillo_", true}, {"", true}, {"Quillo", false}, {"Quillo_Level_", false}, {"_", true}, {"A_b", false}};
    for (auto& [prefix, usable] : cases) EXPECT_EQ(isUsableLevelNamePrefix(prefix), usable) << prefix;
}

}  // namespace
}  // namespace quillo::testing
