/*
 * Passes each call on to the level menu and then the main menu, so callers register or check both
 * sets of screens through one function.
 */
#include "app/menu_types.h"

#include "mechanisms/menu/main_menu_rules.h"
#include "mechanisms/menu/main_menu_types.h"
#include "progress/level_menu_rules.h"
#include "progress/level_menu_types.h"

namespace quillo {

void registerMenuTypes(Registry& registry) {
    registerLevelMenuTypes(registry);
    registerMainMenuTypes(registry);
}

void addMenuContentRules(ContentRules& rules) {
    addLevelMenuContentRules(rules);
    addMainMenuContentRules(rules);
}

}  // namespace quillo
