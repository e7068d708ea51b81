/*
 * Ties a slider to the interface language in both directions. A slider change is turned into a
 * list index, then a name, which goes to setInterfaceLanguage. The other way, follow runs at start
 * and on each frame, and acts only when the localisation revision differs from the last one seen.
 */
#include "display/language_selector_handler.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "display/language_setter.h"
#include "display/rounding.h"
#include "platform/ui/localization.h"
#include "platform/ui/progress_bar.h"

namespace quillo {

int LanguageSelectorHandler::indexFor(float selection) const {
    if (Languages.empty()) return -1;
    // A slider keeps within 0..1; a value from elsewhere is held to the list's ends.
    float s = std::isnan(selection) ? 0.0f : std::clamp(selection, 0.0f, 1.0f);
    // With three names, 0.6 gives 1.2 and so index 1; 0.25 gives 0.5, which rounds to the even
    // index 0.
    return roundHalfToEven(static_cast<float>(Languages.size() - 1) * s);
}

void LanguageSelectorHandler::OnSelectedLanguageChanged(float selection) {
    int index = indexFor(selection);
    if (index < 0) {
        log().error("LanguageSelectorHandler: no languages listed");
        return;
    }
    const std::string& name = Languages[static_cast<size_t>(index)];
    auto* localization = world().services().find<Localization>();
    if (localization && localization->language() == name) return;  // the slider followed it
    setInterfaceLanguage(world(), name);
}

void LanguageSelectorHandler::follow() {
    auto* localization = world().services().find<Localization>();
    if (!localization || localization->revision() == seenRevision_) return;
    // Noted before the checks below, so a language missing from the list is looked up once per
    // revision and not on every frame.
    seenRevision_ = localization->revision();
    auto* bar = sceneObject().getComponent<UiProgressBar>();
    auto at = std::find(Languages.begin(), Languages.end(), localization->language());
    // A list of one name would make the division below 0 / 0.
    if (!bar || at == Languages.end() || Languages.size() < 2) return;
    float position = static_cast<float>(at - Languages.begin()) / static_cast<float>(Languages.size() - 1);
    // A bar that already stands for the right entry is left alone: with three names, 0.4 means
    // index 1 and does not jump to 0.5.
    if (indexFor(bar->Value()) != at - Languages.begin()) bar->setValue(position);
}

}  // namespace quillo
