// The pieces of the level-selection scene that its items need beyond the menu itself: an
// item opens its own level (scene "<ScenePrefix><LevelNumber>") a little later, once the
// shutter has closed, while the level is unlocked, and shows its best cup and crown (the menu's loader picks
// only power, time and lock names). `BuildMenuIfEmpty` builds a menu that was not baked.
#pragma once

#include <string>

#include "core/behaviour.h"
#include "core/routine.h"

namespace quillo {

class Registry;

class LevelItemOpener : public Behaviour {
public:
    std::string ScenePrefix = "Level";  // the level's scene is prefix + level number
    float delay = 0.6f;                 // game time; long enough for the shutter to close

    // Loads this item's level after `delay` (a missing scene falls back to the level menu);
    // a locked level, or an item without a record, opens nothing.
    void Open();

    // Cup and crown names follow the record's best score rating through the store's tables.
    void onFrame() override;

private:
    Routine OpenAfterDelay(std::string scene);
    bool opening_ = false;
};

// On creation, runs CreateMenu on the menu of its own object when the menu has no items
// yet, so a scene that was not baked still has its items before the records load.
class BuildMenuIfEmpty : public Behaviour {
public:
    void onCreate() override;
};

void registerLevelItemTypes(Registry& registry);

}  // namespace quillo
