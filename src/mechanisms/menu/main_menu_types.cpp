/*
 * Describes the menu behaviours to the registry under fixed names, with the members that can be
 * reached by name. Each chain gives a class its name and base, then adds what it exposes: `field`
 * for a member variable, `op` for a method, `readOnly` for a value that a function returns. It
 * keeps no state of its own.
 */
#include "mechanisms/menu/main_menu_types.h"

#include <string>

#include "core/type_builder.h"
#include "core/scene_object.h"
#include "mechanisms/menu/credits_scroller.h"
#include "mechanisms/menu/frame_rate_indicator.h"
#include "mechanisms/menu/main_menu.h"
#include "mechanisms/menu/menu_helpers.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_panel.h"

namespace quillo {

void registerMainMenuTypes(Registry& registry) {
    // The name "ResetData" is also what the content rule compares callback entries with, so the
    // two must change together or the rule no longer finds the buttons that erase.
    registry.component<MainMenu>("MainMenu")
        .base<Behaviour>()
        .field("SettingPanel", &MainMenu::SettingPanel)
        .field("CreditsPanel", &MainMenu::CreditsPanel)
        .field("SceneButtons", &MainMenu::SceneButtons)
        .op("OnClickSetting", &MainMenu::OnClickSetting)
        .op("OnClickCredits", &MainMenu::OnClickCredits)
        .op("HideSettings", &MainMenu::HideSettings)
        .op("HideCredits", &MainMenu::HideCredits)
        .op("QuitIfRequired", &MainMenu::QuitIfRequired)
        .op("ResetData", &MainMenu::ResetData)
        .op("LoadFacebookPage", &MainMenu::LoadFacebookPage);

    // onStart overwrites startPos with the object's local position, so a value set before then
    // does not last.
    registry.component<CreditsScroller>("CreditsScroller")
        .base<Behaviour>()
        .field("startPos", &CreditsScroller::startPos)
        .field("parentEndY", &CreditsScroller::parentEndY)
        .field("Speed", &CreditsScroller::Speed)
        .field("scrollView", &CreditsScroller::scrollView)
        .op("StartScroll", &CreditsScroller::StartScroll);

    // Its counters are private: shown in the dump, never set from content.
    registry.component<FramRateIndicator>("FramRateIndicator")
        .base<Behaviour>()
        .readOnly("FrameRate", [](const FramRateIndicator& f) { return f.FrameRate(); });

    registry.component<ExitHandler>("ExitHandler").base<Behaviour>().op("Exit", &ExitHandler::Exit);
    registry.component<DisableButton>("DisableButton").base<Behaviour>();
    registry.component<RateButton>("RateButton").base<Behaviour>();
    // The zone is a class constant, so its reader ignores the instance.
    registry.component<AdsInitializer>("AdsInitializer")
        .base<Behaviour>()
        .readOnly("APP_ID", [](const AdsInitializer& a) { return a.APP_ID(); })
        .readOnly("RewardedVideoZone", [](const AdsInitializer&) { return std::string(AdsInitializer::RewardedVideoZone); });
}

}  // namespace quillo
