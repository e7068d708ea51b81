/*
 * Changes the interface language through the Localization service and keeps the choice in the
 * settings store. setInterfaceLanguage serves choices made while the game runs and writes the
 * setting; restoreStoredLanguage reads the same key back and writes nothing to the store.
 */
#include "display/language_setter.h"

#include <algorithm>

#include "core/log.h"
#include "core/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/localization.h"

namespace quillo {

bool setInterfaceLanguage(World& world, const std::string& name) {
    auto* localization = world.services().find<Localization>();
    if (!localization) {
        world.log().error("No localisation service: the language stays as it is");
        return false;
    }
    if (!localization->setLanguage(name)) return false;
    // Stored only after the service has accepted the name, so a refused name does not replace the
    // earlier choice. Without a store the language still changes and the result is true.
    if (auto* store = world.services().find<SettingsStore>()) store->setString(kLanguageKey, name);
    return true;
}

void restoreStoredLanguage(World& world) {
    auto* store = world.services().find<SettingsStore>();
    auto* localization = world.services().find<Localization>();
    // With nothing stored, the current language is left untouched.
    if (!store || !localization || !store->hasKey(kLanguageKey)) return;
    std::string name = store->getString(kLanguageKey);
    const auto& offered = Localization::languageNames();
    if (std::find(offered.begin(), offered.end(), name) == offered.end()) {
        world.log().info("The stored language \"" + name + "\" is not offered; English is shown");
        // Only the language in use changes; the stored name stays as it is.
        localization->setLanguage("ENG");
        return;
    }
    localization->setLanguage(name);
}

void LanguageSetter::SetLanguage() {
    std::string name = languageName(Language);
    if (name.empty()) {
        log().error("LanguageSetter: " + std::to_string(static_cast<int>(Language)) + " is not a language");
        return;
    }
    setInterfaceLanguage(world(), name);
}

}  // namespace quillo
