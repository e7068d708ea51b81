// The main menu's screens: the settings and credits panels (the menu's own buttons are off
// while one is open), quitting from the menu, erasing every stored setting and record, and
// opening the makers' page (the project setting "makersPageUrl").
//
// ResetData erases at once: scenes bind it only to the "yes" button of a confirmation panel
// (texts erase.confirm.*), never to a button shown on the menu itself; `quillo bake --check`
// reports a scene that does otherwise.
#pragma once

#include <string>
#include <vector>

#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class UiButton;

inline constexpr const char* kMakersPageSetting = "makersPageUrl";

class MainMenu : public Behaviour {
public:
    Ref<SceneObject> SettingPanel;            // the settings screen
    Ref<SceneObject> CreditsPanel;            // the credits screen
    std::vector<Ref<UiButton>> SceneButtons;  // off while a panel is open

    void OnClickSetting();
    void OnClickCredits();
    void HideSettings();
    void HideCredits();
    // Quits unless the settings or credits panel is shown (judged by its own active flag).
    void QuitIfRequired();
    // Deletes every key of the settings store at once.
    void ResetData();
    void LoadFacebookPage();

private:
    void setSceneButtons(bool on);
};

// The makers' page address from the project settings; empty when none is set.
std::string makersPageAddress(const World& world);

}  // namespace quillo
