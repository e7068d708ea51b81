/*
 * Lets a menu object ask the world to quit by call or by key, disable its own button at the start,
 * and take the ads id from the project settings on creation.
 */
#include "mechanisms/menu/menu_helpers.h"

#include "core/content.h"
#include "core/json.h"
#include "core/log.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"

namespace quillo {

void ExitHandler::Exit() { world().requestQuit(); }

void ExitHandler::onFrame() {
    if (InputSystem* input = InputSystem::of(world()); input && input->escapeWentDown()) Exit();
}

void DisableButton::onStart() {
    if (UiButton* button = sceneObject().getComponent<UiButton>())
        button->Disable();
    else
        log().error("DisableButton on '" + sceneObject().path() + "': no button on its object");
}

void AdsInitializer::onCreate() {
    const Json& project = world().content().projectSettings();
    auto it = project.find(kAdsGameIdSetting);
    // A setting that is missing or not a string leaves the id empty, with nothing logged.
    appId_ = it != project.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace quillo
