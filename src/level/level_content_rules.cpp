/*
 * Registers two rules that append what they find to a shared fault list. One checks the level
 * controller and the Level record beside it, the other the prefix held by the level menu's
 * readers. Both look the prefix up in the project settings and compare it with the scene's own
 * text. A scene without the component a rule looks for adds no fault under that rule, so both can
 * run over scenes of other kinds.
 */
#include "level/level_content_rules.h"

#include <memory>
#include <string>
#include <vector>

#include "core/content.h"
#include "core/content_rules.h"
#include "core/json.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "hints/hint_mode_controller.h"
#include "level/handle_controller.h"
#include "level/level_manager.h"
#include "level/level_scoring.h"
#include "level/timer.h"
#include "progress/arrange_levels_data_reader.h"
#include "progress/level.h"

namespace quillo {

namespace {

// Null stands for settings that are not an object, a missing key or a value that is not a string;
// an empty string is returned like any other prefix.
const std::string* projectPrefix(const World& world) {
    const Json& project = world.content().projectSettings();
    if (!project.is_object()) return nullptr;
    auto it = project.find(kLevelNamePrefixSetting);
    if (it == project.end() || !it->is_string()) return nullptr;
    return it->get_ptr<const std::string*>();
}

// Reports the missing prefix once per run of the rules, not once per level.
void checkLevelScene(World& world, std::vector<ContentFault>& faults, bool& prefixReported) {
    std::vector<LevelManager*> managers = world.findAll<LevelManager>(true);
    if (managers.empty()) return;
    std::string file = world.content().sourceFile(world.sceneName()).string();
    auto fault = [&](const SceneObject* at, const std::string& field, const std::string& message) {
        faults.push_back({file, at ? at->path() : "", field, message});
    };
    // Only the first controller is checked further; each extra one is reported at its own path.
    if (managers.size() > 1)
        for (size_t i = 1; i < managers.size(); ++i)
            fault(&managers[i]->sceneObject(), "LevelManager",
                  "a second level controller (the first is on '" + managers[0]->sceneObject().path() + "')");

    LevelManager& m = *managers[0];
    const SceneObject* at = &m.sceneObject();
    if (m.ToysCount < 1) fault(at, "LevelManager.ToysCount", "must be at least 1, is " + std::to_string(m.ToysCount));
    // Written as a negation so that NaN, which fails the comparison, is reported too.
    if (!(m.LevelTime > 0)) fault(at, "LevelManager.LevelTime", "must be above 0, is " + std::to_string(m.LevelTime));
    if (!m.Handle) fault(at, "LevelManager.Handle", "the shutter (a HandleController) is not set");
    if (!m.LevelTimer) fault(at, "LevelManager.LevelTimer", "the level timer (a Timer) is not set");
    if (world.findAll<HintModeController>(true).empty())
        fault(at, "HintModeController", "the scene has no hint mode marker");

    std::vector<Level*> records = m.sceneObject().getComponents<Level>();
    if (records.size() != 1) {
        fault(at, "Level",
              records.empty() ? "no Level record on the level controller's object"
                              : "more than one Level record on the level controller's object");
        // With several records the checks go on with the first; with none there is nothing left to
        // compare.
        if (records.empty()) return;
    }
    const Level& r = *records[0];
    auto number = parseLevelNumber(r.LevelNumber);
    if (!number) fault(at, "Level.LevelNumber", "'" + r.LevelNumber + "' is not a decimal integer");
    const std::string* prefix = projectPrefix(world);
    if (!prefix) {
        if (!prefixReported)
            faults.push_back({(world.content().dir() / "project.json").string(), "", kLevelNamePrefixSetting,
                              "missing: level names cannot be checked against the level menu's"});
        prefixReported = true;
        return;
    }
    // The texts are compared, not the numbers: with prefix "Level_", number "07" needs the name
    // "Level_07", and "Level_7" is reported.
    if (number && r.LevelName != *prefix + r.LevelNumber)
        fault(at, "Level.LevelName", "'" + r.LevelName + "' should be '" + *prefix + r.LevelNumber + "'");
}

// The level menu must name levels with the same prefix, or records would not be found.
void checkLevelMenu(World& world, std::vector<ContentFault>& faults) {
    const std::string* prefix = projectPrefix(world);
    // Reporting a missing prefix is left to the level scene rule.
    if (!prefix) return;
    for (ArrangeLevelsDataReader* reader : world.findAll<ArrangeLevelsDataReader>(true))
        if (reader->LevelNamePrefix != *prefix)
            faults.push_back({world.content().sourceFile(world.sceneName()).string(), reader->sceneObject().path(),
                              "ArrangeLevelsDataReader.LevelNamePrefix",
                              "'" + reader->LevelNamePrefix + "' differs from the project's '" + *prefix + "'"});
}

}  // namespace

void addLevelContentRules(ContentRules& rules) {
    // The flag is held by a shared pointer, so it outlives this call and copies of the lambda see
    // the same value.
    auto prefixReported = std::make_shared<bool>(false);
    rules.add("level scenes", [prefixReported](World& world, std::vector<ContentFault>& faults) {
        checkLevelScene(world, faults, *prefixReported);
    });
    rules.add("level menu prefix", checkLevelMenu);
}

}  // namespace quillo
