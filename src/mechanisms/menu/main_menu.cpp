/*
 * Button handlers that swap the menu between its own buttons and its two panels, and pass
 * quitting, erasing and page opening on to the world and its services. Showing a panel switches
 * the scene buttons off in the same call, and hiding it switches them on again. No open state is
 * stored: quitting asks the panels themselves, so it also notices a panel that was shown by other
 * means.
 */
#include "mechanisms/menu/main_menu.h"

#include "core/content.h"
#include "core/json.h"
#include "core/log.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/app/url_opener.h"
#include "platform/store/player_choices.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"

namespace quillo {

namespace {

void show(const Ref<SceneObject>& panel, bool on) {
    // An empty reference is skipped, so the handlers still switch the buttons when a panel is not
    // set.
    if (SceneObject* p = panel.get()) p->setActive(on);
}

bool shown(const Ref<SceneObject>& panel) {
    const SceneObject* p = panel.get();
    return p && p->activeSelf();
}

}  // namespace

std::string makersPageAddress(const World& world) {
    const Json& project = world.content().projectSettings();
    auto it = project.find(kMakersPageSetting);
    // A value that is not a string counts as not set, so callers have just the empty address to
    // test for.
    if (it == project.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

void MainMenu::setSceneButtons(bool on) {
    for (auto& ref : SceneButtons)
        if (UiButton* button = ref.get()) button->setInteractable(on);
}

void MainMenu::OnClickSetting() {
    show(SettingPanel, true);
    setSceneButtons(false);
}

void MainMenu::OnClickCredits() {
    show(CreditsPanel, true);
    setSceneButtons(false);
}

void MainMenu::HideSettings() {
    show(SettingPanel, false);
    setSceneButtons(true);
}

void MainMenu::HideCredits() {
    show(CreditsPanel, false);
    setSceneButtons(true);
}

void MainMenu::QuitIfRequired() {
    if (shown(SettingPanel) || shown(CreditsPanel)) return;
    log().info("We should quit now");
    world().requestQuit();
}

void MainMenu::ResetData() {
    // Progress and hints go; the player's switches and language stay, so sound plays on.
    if (SettingsStore* store = world().services().find<SettingsStore>())
        eraseKeepingPlayerChoices(*store);
    else
        log().error("MainMenu on '" + sceneObject().path() + "': no settings store, nothing to erase");
}

void MainMenu::LoadFacebookPage() {
    // The address is tested before the browser, so a missing setting is logged even in a run that
    // cannot open pages.
    std::string address = makersPageAddress(world());
    if (address.empty()) {
        log().error(std::string("No makers' page to open: the project setting \"") + kMakersPageSetting +
                    "\" is not set");
        return;
    }
    UrlOpener* opener = world().services().find<UrlOpener>();
    if (!opener) {
        log().error("Cannot open " + address + ": this run has no browser");
        return;
    }
    opener->open(world(), address);
}

}  // namespace quillo
