#include "mechanisms/menu/main_menu_rules.h"

#include "core/callback_entry.h"
#include "core/content.h"
#include "core/content_rules.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "mechanisms/menu/main_menu.h"
#include "platform/ui/button.h"

namespace quillo {

namespace {

bool callsResetData(const CallbackEntry& entry) {
    return entry.operation == "ResetData" && dynamic_cast<MainMenu*>(entry.target.get());
}

// A button that erases everything must be hidden when the scene starts: it is the "yes" of a
// confirmation panel that another button opens.
void checkResetButtons(World& world, std::vector<ContentFault>& faults) {
    std::string file = world.content().sourceFile(world.sceneName()).string();
    for (UiButton* button : world.findAll<UiButton>(true))
        for (const CallbackEntry& entry : button->onClick.entries)
            if (callsResetData(entry) && button->sceneObject().activeInHierarchy())
                faults.push_back({file, button->sceneObject().path(), "UiButton.onClick",
                                  "calls MainMenu.ResetData from a button shown when the scene starts; put it on a "
                                  "confirmation panel (erase.confirm.*) that opens first"});
}

}  // namespace

void addMainMenuContentRules(ContentRules& rules) { rules.add("erase behind confirmation", checkResetButtons); }

}  // namespace quillo
