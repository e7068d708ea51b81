// Registers the level-selection menu's kinds: ScrollMenuCreator, DottedScrollBar and its
// dots, and the world description "World".
#pragma once

namespace quillo {
class Registry;
void registerLevelMenuTypes(Registry& registry);
}  // namespace quillo
