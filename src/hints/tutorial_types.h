// Registers the gesture indicator and the tutorials.
#pragma once

namespace quillo {

class Registry;
void registerTutorialTypes(Registry& registry);

}  // namespace quillo
