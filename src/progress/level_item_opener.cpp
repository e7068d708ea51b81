/*
 * Opens a level from its menu item after a delay, keeps the item's cup and crown names in step
 * with its record, and builds a menu that has no items yet. An item works from the Level record on
 * its own object and does nothing without one.
 */
#include "progress/level_item_opener.h"

#include "core/log.h"
#include "core/type_builder.h"
#include "core/scene_change.h"
#include "core/scene_object.h"
#include "progress/level.h"
#include "progress/levels_data_reader_settings.h"
#include "progress/scroll_menu_creator.h"

namespace quillo {

void LevelItemOpener::Open() {
    Level* record = sceneObject().getComponent<Level>();
    if (!record || !record->UnLocked) return;
    // The flag is not cleared after the load starts, so repeated presses during the delay cannot
    // start a second one.
    if (opening_) return;
    opening_ = true;
    startRoutine(OpenAfterDelay(ScenePrefix + record->LevelNumber));
}

// The name is taken by value because the routine still needs it after the wait, when the caller's
// string is gone.
Routine LevelItemOpener::OpenAfterDelay(std::string scene) {
    co_await wait(delay);
    loadSceneOrLevelMenu(world(), scene);
}

void LevelItemOpener::onFrame() {
    Level* record = sceneObject().getComponent<Level>();
    if (!record) return;
    record->CupImageName = LevelsDataReaderSettings::spriteName(LevelsDataReaderSettings::CupSpritesName, record->bestScore);
    record->CrownImageName =
        LevelsDataReaderSettings::spriteName(LevelsDataReaderSettings::CrownSpritesName, record->bestScore);
}

void BuildMenuIfEmpty::onCreate() {
    auto* menu = sceneObject().getComponent<ScrollMenuCreator>();
    if (!menu) {
        log().error("BuildMenuIfEmpty on '" + sceneObject().path() + "': no ScrollMenuCreator on this object");
        return;
    }
    if (menu->Items.empty()) menu->CreateMenu();
}

void registerLevelItemTypes(Registry& registry) {
    registry.component<LevelItemOpener>("LevelItemOpener")
        .base<Behaviour>()
        .field("ScenePrefix", &LevelItemOpener::ScenePrefix)
        .field("delay", &LevelItemOpener::delay)
        .op("Open", &LevelItemOpener::Open);
    registry.component<BuildMenuIfEmpty>("BuildMenuIfEmpty").base<Behaviour>();
}

}  // namespace quillo
