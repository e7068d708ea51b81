// Content rules of the main menu screens for `quillo bake --check`: erasing all data is
// reached only through a confirmation panel.
#pragma once

namespace quillo {
class ContentRules;
void addMainMenuContentRules(ContentRules& rules);
}  // namespace quillo
