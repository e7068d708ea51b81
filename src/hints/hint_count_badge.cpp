/*
 * Shows the stored hint count on a label, falling back to kStartingHints without a settings store
 * or a stored count, and sets the text only when it differs.
 */
#include "hints/hint_count_badge.h"

#include <string>

#include "core/world.h"
#include "hints/hint_message_controller.h"
#include "platform/store/settings_store.h"
#include "platform/ui/label.h"

namespace quillo {

void HintCountBadge::refresh() {
    if (!target) return;
    const SettingsStore* store = world().services().find<SettingsStore>();
    std::int32_t count = store ? store->getInt(kHintsKey, kStartingHints) : kStartingHints;
    std::string shown = std::to_string(count);
    if (target->text != shown) target->setText(std::move(shown));
}

}  // namespace quillo
