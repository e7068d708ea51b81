// Registers the display and language behaviours: graphics quality, screen fit, language.
#pragma once

namespace quillo {

class Registry;
void registerDisplayTypes(Registry& registry);

}  // namespace quillo
