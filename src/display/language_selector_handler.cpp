#include "display/language_selector_handler.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "display/language_setter.h"
#include "display/rounding.h"

namespace quillo {

int LanguageSelectorHandler::indexFor(float selection) const {
    if (Languages.empty()) return -1;
    // A slider keeps within 0..1; a value from elsewhere is held to the list's ends.
    float s = std::isnan(selection) ? 0.0f : std::clamp(selection, 0.0f, 1.0f);
    return roundHalfToEven(static_cast<float>(Languages.size() - 1) * s);
}

void LanguageSelectorHandler::OnSelectedLanguageChanged(float selection) {
    int index = indexFor(selection);
    if (index < 0) {
        log().error("LanguageSelectorHandler: no languages listed");
        return;
    }
    setInterfaceLanguage(world(), Languages[static_cast<size_t>(index)]);
}

}  // namespace quillo
