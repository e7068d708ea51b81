// Registers the main menu screens' kinds: MainMenu, CreditsScroller, FramRateIndicator,
// ExitHandler, DisableButton, RateButton, AdsInitializer.
#pragma once

namespace quillo {
class Registry;
void registerMainMenuTypes(Registry& registry);
}  // namespace quillo
