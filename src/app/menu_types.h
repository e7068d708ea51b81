// Registers the level-selection menu's and the main menu screens' kinds, and their content rules.
#pragma once

namespace quillo {
class ContentRules;
class Registry;
void registerMenuTypes(Registry& registry);
// The menus' checks for `quillo bake --check`.
void addMenuContentRules(ContentRules& rules);
}  // namespace quillo
