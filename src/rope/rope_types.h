// Registers the rope mechanism's kinds: the rope and its links, the menu rope and its links,
// and the gameplay recorder.
#pragma once

namespace quillo {

class Registry;
void registerRopeTypes(Registry& registry);

}  // namespace quillo
