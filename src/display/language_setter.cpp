#include "display/language_setter.h"

#include "core/log.h"
#include "core/world.h"
#include "platform/ui/localization.h"

namespace quillo {

bool setInterfaceLanguage(World& world, const std::string& name) {
    auto* localization = world.services().find<Localization>();
    if (!localization) {
        world.log().error("No localisation service: the language stays as it is");
        return false;
    }
    return localization->setLanguage(name);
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
