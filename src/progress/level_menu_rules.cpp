/*
 * Checks that the level menu, its page dots and the level scenes agree with each other, with the
 * project settings and with the build list, and records mismatches as content faults.
 * addLevelMenuContentRules registers three rules that run on a world and append to a shared fault
 * list, mostly through a Reporter that fills in the file and object path. The build list ties menu
 * and levels together: level n is the scene n places after the level selection. Checks carry on
 * after a fault where they can, so one run can show several.
 */
#include "progress/level_menu_rules.h"

#include <filesystem>

#include "core/content.h"
#include "core/content_rules.h"
#include "core/json.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "progress/arrange_levels_data_reader.h"
#include "progress/dotted_scroll_bar.h"
#include "progress/level.h"
#include "progress/scroll_menu_creator.h"

namespace quillo {

namespace {

// Holds references to the world and the fault list, so it must not outlive the rule that made it.
// Faults in the project settings belong to no object and are pushed directly with projectFile
// instead.
struct Reporter {
    World& world;
    std::vector<ContentFault>& faults;
    std::string file() const { return world.content().sourceFile(world.sceneName()).string(); }
    void operator()(const Component& c, const std::string& field, std::string message) const {
        faults.push_back({file(), c.sceneObject().path(), field, std::move(message)});
    }
};

std::string projectFile(const World& world) { return (world.content().dir() / "project.json").string(); }

// The project's level-name prefix; a fault (once per menu scene) when it is missing.
std::optional<std::string> projectPrefix(World& world, std::vector<ContentFault>* faults) {
    const Json& project = world.content().projectSettings();
    auto it = project.find(kLevelNamePrefixSetting);
    if (it != project.end() && it->is_string()) return it->get<std::string>();
    // checkLevelScene passes null, so a missing prefix is not reported again for level scenes.
    if (faults)
        faults->push_back({projectFile(world), "", kLevelNamePrefixSetting,
                           "the level-name prefix is not set (a string such as \"Quillo_\")"});
    return std::nullopt;
}

// Level scenes are the build-list scenes after the level selection: level n lies n places
// after it.
int levelSceneCount(const World& world, int menuIndex) {
    // A negative index yields -1, which makes checkLevelCount skip its comparison. Otherwise, with
    // 12 scenes and the menu at index 2, the result is 12 - 2 - 1 = 9 levels.
    if (menuIndex < 0) return -1;
    return static_cast<int>(world.content().buildList().size()) - menuIndex - 1;
}

bool templateExists(const World& world, const TemplateRef& ref) {
    return !ref.empty() && std::filesystem::exists(world.content().templateFile(ref.name));
}

// `optional` excuses only an empty reference; a named template that does not exist is a fault
// either way.
void checkTemplate(const Reporter& report, const ScrollMenuCreator& menu, const char* field, const TemplateRef& ref,
                   bool optional) {
    if (ref.empty()) {
        if (!optional) report(menu, field, "no template is given");
        return;
    }
    if (!templateExists(report.world, ref)) report(menu, field, "template '" + ref.name + "' does not exist");
}

// A made instance of the item template must carry a record and a button.
void checkItemTemplate(const Reporter& report, const ScrollMenuCreator& menu) {
    // checkTemplate has already reported a missing or empty template, so this stays quiet to avoid
    // a second fault.
    if (!templateExists(report.world, menu.itemTemplate)) return;
    SceneObject* item = report.world.instantiate(menu.itemTemplate.name);
    if (!item) {
        report(menu, "ScrollMenuCreator.itemTemplate", "template '" + menu.itemTemplate.name + "' cannot be made");
        return;
    }
    if (!item->getComponent<Level>())
        report(menu, "ScrollMenuCreator.itemTemplate", "template '" + menu.itemTemplate.name + "' carries no Level");
    if (!item->getComponent<UiButton>() && !item->getComponentInChildren<UiButton>())
        report(menu, "ScrollMenuCreator.itemTemplate", "template '" + menu.itemTemplate.name + "' has no UiButton");
    // The trial instance was made in the world under check. Left there, its record or button could
    // be found by later searches.
    report.world.destroyImmediate(*item);
}

void checkPageShape(const Reporter& report, const ScrollMenuCreator& menu) {
    if (menu.PageRows < 1) report(menu, "ScrollMenuCreator.PageRows", "must be at least 1");
    if (menu.PageColumns < 1) report(menu, "ScrollMenuCreator.PageColumns", "must be at least 1");
    // Stops before a page size of zero reaches the remainder below, and before two negative values
    // multiply into a plausible positive size.
    if (menu.PageRows < 1 || menu.PageColumns < 1) return;
    int pageSize = menu.PageRows * menu.PageColumns;
    // Pages of 3 rows by 4 columns hold 12 levels: 36 levels pass, while 40 leave a remainder of 4
    // and are reported.
    if (menu.numberofLevels < 1 || menu.numberofLevels % pageSize != 0)
        report(menu, "ScrollMenuCreator.numberofLevels",
               std::to_string(menu.numberofLevels) + " is not a whole number of pages of " + std::to_string(pageSize) +
                   " levels; the last levels would get no item");
}

void checkLevelCount(const Reporter& report, const ScrollMenuCreator& menu) {
    int levels = levelSceneCount(report.world, report.world.sceneIndex());
    if (levels >= 0 && menu.numberofLevels != levels)
        report(menu, "ScrollMenuCreator.numberofLevels",
               std::to_string(menu.numberofLevels) + " levels, but the build list has " + std::to_string(levels) +
                   " level scenes after this one");
}

void checkItems(const Reporter& report, const ScrollMenuCreator& menu) {
    // A wrong count gives one fault for the whole list and skips the look at single items, which
    // would only add noise until the menu is built again.
    if (static_cast<int>(menu.Items.size()) != menu.numberofLevels) {
        report(menu, "ScrollMenuCreator.Items",
               "holds " + std::to_string(menu.Items.size()) + " items for " + std::to_string(menu.numberofLevels) +
                   " levels; run `quillo bake` to build the menu");
        return;
    }
    for (size_t i = 0; i < menu.Items.size(); ++i) {
        const SceneObject* item = menu.Items[i].get();
        if (!item)
            report(menu, "ScrollMenuCreator.Items", "item " + std::to_string(i) + " (level " + std::to_string(i + 1) +
                                                        ") is empty; run `quillo bake` to build the menu");
        else if (!item->getComponent<Level>())
            report(menu, "ScrollMenuCreator.Items",
                   "item " + std::to_string(i) + " ('" + item->path() + "') carries no Level");
    }
}

// Follows the built scroll view to its first child, then to that child's UiScrollView and its
// horizontal bar. A break in this chain, or a bar of another kind, ends the check without a fault,
// since the page indicator is optional.
void checkIndicator(const Reporter& report, const ScrollMenuCreator& menu) {
    const SceneObject* built = menu.scrollView.get();
    // The conditional makes a temporary vector, which the const reference keeps alive to the end
    // of the function.
    const auto& children = built ? built->transform().children() : std::vector<SceneObject*>{};
    UiScrollView* view = children.empty() ? nullptr : children.front()->getComponent<UiScrollView>();
    auto* dots = view ? dynamic_cast<DottedScrollBar*>(view->horizontalScrollBar.get()) : nullptr;
    if (!dots || menu.PageRows < 1 || menu.PageColumns < 1) return;
    // 36 levels on pages of 12 need 3 steps. The division drops an incomplete last page, which
    // checkPageShape reports by itself.
    int pages = menu.numberofLevels / (menu.PageRows * menu.PageColumns);
    if (pages >= 1 && dots->numberOfSteps != pages)
        report(*dots, "DottedScrollBar.numberOfSteps",
               std::to_string(dots->numberOfSteps) + " steps for " + std::to_string(pages) + " pages");
}

void checkMenu(const Reporter& report, ScrollMenuCreator& menu) {
    checkPageShape(report, menu);
    checkLevelCount(report, menu);
    if (!menu.UIRoot) report(menu, "ScrollMenuCreator.UIRoot", "no UI root is given");
    checkTemplate(report, menu, "ScrollMenuCreator.itemTemplate", menu.itemTemplate, false);
    checkTemplate(report, menu, "ScrollMenuCreator.ScrollViewTemplate", menu.ScrollViewTemplate, false);
    checkTemplate(report, menu, "ScrollMenuCreator.PageIndicator", menu.PageIndicator, true);
    checkItemTemplate(report, menu);
    // An unset Handle is accepted. A set one must have a registered type with an operation named
    // "Close", as the lookup goes by name and the compiler cannot check it.
    if (const Behaviour* handle = menu.Handle.get())
        if (!handle->type() || !handle->type()->operation("Close"))
            report(menu, "ScrollMenuCreator.Handle",
                   "'" + handle->sceneObject().path() + "' has no Close operation (give the shutter's type)");
    checkItems(report, menu);
    checkIndicator(report, menu);
}

void checkDots(const Reporter& report, const DottedScrollBar& bar) {
    if (bar.numberOfSteps < 1) report(bar, "DottedScrollBar.numberOfSteps", "must be at least 1");
    // Spare dots are allowed, missing ones are not: DottedScrollBar clamps its index to the last
    // dot, so with 5 steps and 3 dots the last three pages would all highlight dot 2.
    if (static_cast<int>(bar.Dots.size()) < bar.numberOfSteps)
        report(bar, "DottedScrollBar.Dots",
               std::to_string(bar.Dots.size()) + " dots for " + std::to_string(bar.numberOfSteps) + " steps");
    for (size_t i = 0; i < bar.Dots.size(); ++i)
        if (!bar.Dots[i]) report(bar, "DottedScrollBar.Dots", "dot " + std::to_string(i) + " is empty");
}

void checkPrefixSetting(World& world, std::vector<ContentFault>& faults, const std::string& prefix) {
    if (!isUsableLevelNamePrefix(prefix))
        faults.push_back({projectFile(world), "", kLevelNamePrefixSetting,
                          "'" + prefix + "' must end with its first \"_\": the next level's name is derived "
                                         "from the text up to the first \"_\""});
}

void checkMenuScene(World& world, std::vector<ContentFault>& faults) {
    Reporter report{world, faults};
    auto menus = world.findAll<ScrollMenuCreator>(true);
    auto setups = world.findAll<ArrangeLevelsDataReader>(true);
    // Either a menu or a setup makes this a menu scene. Leaving here also keeps other scenes from
    // reporting a missing project prefix.
    if (menus.empty() && setups.empty()) return;
    for (ScrollMenuCreator* menu : menus) checkMenu(report, *menu);
    std::optional<std::string> prefix = projectPrefix(world, &faults);
    if (prefix) checkPrefixSetting(world, faults, *prefix);
    for (ArrangeLevelsDataReader* setup : setups) {
        // The setup's prefix goes into the names of the menu's records, while checkLevelScene
        // holds the level scenes to the project's prefix. If the two differ, menu and level would
        // use different names for the same level.
        if (prefix && setup->LevelNamePrefix != *prefix)
            report(*setup, "ArrangeLevelsDataReader.LevelNamePrefix",
                   "'" + setup->LevelNamePrefix + "' differs from the project's level-name prefix '" + *prefix + "'");
        const SceneObject* target = setup->MenuCreator.get();
        if (!target || !target->getComponent<ScrollMenuCreator>())
            report(*setup, "ArrangeLevelsDataReader.MenuCreator", "does not point at an object with a ScrollMenuCreator");
    }
}

// Kept apart from checkMenuScene, which returns early in scenes without a menu or setup, so that
// bars there are checked as well.
void checkDotBars(World& world, std::vector<ContentFault>& faults) {
    Reporter report{world, faults};
    for (DottedScrollBar* bar : world.findAll<DottedScrollBar>(true)) checkDots(report, *bar);
}

// In a level scene (n places after the level selection), each record is level n.
void checkLevelScene(World& world, std::vector<ContentFault>& faults) {
    int menuIndex = world.content().buildIndexOf(kLevelSelectionScene);
    // Skips projects whose build list lacks the level selection, and also the selection scene
    // itself and the scenes before it, which have no level number.
    if (menuIndex < 0 || world.sceneIndex() <= menuIndex) return;
    auto records = world.findAll<Level>(true);
    if (records.empty()) return;
    std::optional<std::string> prefix = projectPrefix(world, nullptr);
    if (!prefix) return;
    // With the menu at index 2, the scene at index 5 is level 3, so a prefix of "Quillo_" requires
    // the LevelName "Quillo_3".
    std::string number = std::to_string(world.sceneIndex() - menuIndex);
    Reporter report{world, faults};
    for (Level* record : records) {
        if (record->LevelName != *prefix + number)
            report(*record, "Level.LevelName",
                   "'" + record->LevelName + "' should be '" + *prefix + number + "', the menu's name for this level");
        if (record->LevelNumber != number)
            report(*record, "Level.LevelNumber", "'" + record->LevelNumber + "' should be '" + number + "'");
    }
}

}  // namespace

// Accepts an empty prefix, or one whose first underscore is its last character. "Quillo_" passes,
// with the underscore at 6 in 7 characters; "My_Game_" fails because its first is at 2, and
// "Quillo" fails because it has none.
bool isUsableLevelNamePrefix(const std::string& prefix) {
    if (prefix.empty()) return true;
    return prefix.find('_') == prefix.size() - 1;
}

void addLevelMenuContentRules(ContentRules& rules) {
    rules.add("level menu", checkMenuScene);
    rules.add("page indicator dots", checkDotBars);
    rules.add("level names", checkLevelScene);
}

}  // namespace quillo
